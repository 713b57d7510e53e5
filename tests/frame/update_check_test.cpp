/*
 * Fetches the program's description from a loopback server and checks which answers stahni_www
 * accepts. The same text must come back whether it was sent in the program's own encoding or in
 * UTF-8.
 */
#include "frame/update_check.h"

#include "platform/base/files.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

struct UpdateCheck : testing::Test, TestInstallation {};

TEST_F(UpdateCheck, AcceptsOnlyADescriptionOfThisProgram) {
    HttpServer server;
    station.settings.maker_web = server.host();
    const QString description = "<PROGRAM>VORN9\r\n<VERZE>9.15.0\r\nNové výkazy";
    for (const QByteArray& body : {encode(description), description.toUtf8()}) {
        server.answer(body);
        EXPECT_EQ(stahni_www(kh), description);
    }
    EXPECT_TRUE(server.requests().first().startsWith("GET /aktualizace/vorn9.id"));

    server.answer("<program>VORN9");
    EXPECT_FALSE(stahni_www(kh));
    station.settings.maker_web = LoopbackServer::dead_host();
    EXPECT_FALSE(stahni_www(kh));

    // The refused answer is still on disk, and the dead host did not overwrite it. Each of the two
    // failures showed the box once.
    EXPECT_EQ(read_file(path("VORN9.id")), "<program>VORN9");
    EXPECT_EQ(
        prompts.texts().count("Nepodařilo se stáhnout informace k programu VORN9.\nOvěřte připojení k internetu."), 2);
}

}
}
