#pragma once

#include "platform/base/picture.h"
#include "platform/report/job_scope.h"

namespace vorn::reports {

/// Whether this is not a picture itself, but the name of the job's value that holds one.
bool is_handed_picture(const QString& picture);

/// Compiles a text with {expressions} in it, translating the runs between them. The blanks inside its numbers come
/// out as no-break spaces.
Expression compile_text(const QString& text, const QString& place, JobScope& scope);

/// What an item says, compiled for one job.
class Content {
public:
    Content(const Item& item, JobScope& scope);

    /// All of these read the row at the scope's position.
    bool is_shown() const;
    Value value() const { return value_(scope_->row()); }
    QString text(const Value& value) const;
    /// Whether the value is left out because the row above has it too.
    bool repeats(const Value& value) const;
    QString label() const { return label_(scope_->row()).to_text(); }
    QString image() const { return image_(scope_->row()).to_text(); }
    Font font() const;

    const Item& item() const { return *item_; }

private:
    const Item* item_;
    JobScope* scope_;
    Expression value_, label_, image_, when_, bold_when_;
    std::optional<Picture> picture_;
};

}
