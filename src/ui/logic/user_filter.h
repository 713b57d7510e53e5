#pragma once

#include "platform/xbase/selection.h"

#include <array>

namespace vorn {

/// Something that the user may build a filter condition on.
struct FilterField {
    /// `initial` is offered in both value boxes when the field is chosen.
    FilterField(QString description, const AnyField& field, QString picture = {}, Value initial = {});
    /// A computed value. Stored filters know it by `expression`: at most 30 characters that must never change.
    FilterField(QString description, QString expression, RowValue value, QString picture = {}, Value initial = {});

    QString description;
    QString expression;
    RowValue value;
    QString picture;
    Value initial;
};

// Both are stored, or offered, by these numbers.
enum class Joiner { End = 1, And, Or };
/// A logical field knows only Equal (true) and Unequal (false). Within is "contains" for a text, otherwise "between".
enum class Relation { Equal = 1, Unequal, Less, LessOrEqual, Greater, GreaterOrEqual, Within };

QString relation_symbol(Relation relation);
Relation relation_of_symbol(const QString& symbol);

/// One of the three conditions of a user's filter.
struct FilterSlot {
    Joiner spojka = Joiner::End;
    /// The position among the list's fields, counted from 1; 0 for none.
    int pole = 0;
    Relation relace = Relation::Equal;
    Value hodnota1;
    Value hodnota2;
    /// The value is asked for whenever the filter is chosen.
    bool dotaz = false;
};

/// A filter as the user made it: (1 op 2) op 3, perhaps negated.
struct UserFilter {
    static constexpr int slot_count = 3;

    /// 0 until it is stored.
    int id = 0;
    QString nazev = "Nový filtr";
    bool negace = false;
    std::array<FilterSlot, slot_count> slots{FilterSlot{.spojka = Joiner::And}};

    /// How many slots are in use. Those behind the first unused one do not count.
    int pocet_podm() const;
};

/// Compiles the filter. Typed values are only ever compared as data.
Selection generuj(const UserFilter& filter, const std::vector<FilterField>& fields);
/// The condition in writing, which is stored beside the filter and never run.
QString condition_text(const UserFilter& filter, const std::vector<FilterField>& fields);

}
