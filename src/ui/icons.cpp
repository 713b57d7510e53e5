/*
 * Chooses a theme icon from the wording of a Czech button caption, by comparing it with a table of
 * beginnings and giving the name of the first entry that fits.
 */
#include "ui/icons.h"

namespace vorn::icons {

const char* for_caption(const QString& caption) {
    static const std::pair<const char*, QStringList> beginnings[] = {
        {ok, {"ok", "ano", "vyber", "vybrat", "založit", "potvr"}},
        {close, {"konec", "zavřít"}},
        {cancel, {"zpět", "storno", "zrušit", "ne"}},
        {save, {"ulož"}},
        {print, {"tisk", "vytisk", "opis"}},
        {preview, {"náhled"}},
        {export_file, {"export"}},
        {import_file, {"import", "načíst", "nahrát"}},
        {add, {"nový", "nová", "nové", "přid"}},
        {insert_row, {"vlož"}},
        {edit, {"oprav", "uprav", "změnit"}},
        {remove, {"smaz", "smaž", "vymaz", "vymaž"}},
        {find, {"hled", "vyhled", "najít"}},
        {details, {"detail", "zobraz", "prohlí"}},
        {post, {"účtov", "zaúčt", "odúčt", "zaknih"}},
        {pair, {"spár", "párov"}},
        {unpair, {"rozpár"}},
        {run, {"spust", "provést", "proveď"}},
        {mail, {"e-mail", "email", "odesl"}},
        {settings, {"nastav"}},
        {refresh, {"aktualiz", "přepoč", "obnov"}},
        {copy, {"kopi", "kopír"}},
        {filter, {"filtr"}},
        {information, {"info"}},
    };
    constexpr int shortest_beginning = 4; // Shorter ones are whole captions: "ne" is not "nezaúčtované".
    // Spaces go everywhere, not just at the ends, so "Nový doklad" becomes "novýdoklad", starts
    // with "nový" and gets `add`.
    const QString word = caption.toLower().remove(u' ');
    for (const auto& [icon, starts] : beginnings)
        for (const QString& start : starts)
            if (start.size() < shortest_beginning ? word == start : word.startsWith(start))
                return icon;
    // "Otevřít", for one, fits no entry, so a caller that wants a picture on such a button names
    // the constant itself.
    return nullptr;
}

}
