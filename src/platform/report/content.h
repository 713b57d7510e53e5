#pragma once

#include "platform/base/picture.h"
#include "platform/report/job_scope.h"

namespace vorn::reports {

/// Whether this is not a picture itself, but the name of the job's value that holds one.
bool is_handed_picture(const QString& picture);

/// Compiles a text with {expressions} in it, translating the runs between them. The blanks inside its numbers come
/// out as no-break spaces.
Expression compile_text(const QString& text, const QString& place, LayoutScope& scope);

/// What an item says, compiled for the jobs of one kind.
class Content {
public:
    Content(const Item& item, LayoutScope& scope);

    /// All of these read the row at the job's position.
    bool is_shown(JobScope& job) const;
    Value value(JobScope& job) const { return job.evaluate(value_); }
    QString text(const Value& value) const;
    /// Whether the value is left out because the row above has it too.
    bool repeats(JobScope& job, const Value& value) const;
    QString label(JobScope& job) const { return job.evaluate(label_).to_text(); }
    QString image(JobScope& job) const { return job.evaluate(image_).to_text(); }
    Font font(JobScope& job) const;
    /// Whether its value is a sum, a count or a running sum, which whatever the rows are numbers.
    bool is_always_number() const { return always_number_; }

    const Item& item() const { return *item_; }

private:
    const Item* item_;
    bool draft_;
    bool always_number_;
    Expression value_, label_, image_, when_, bold_when_;
    std::optional<Picture> picture_;
};

}
