#pragma once

#include "ui/controls/choices.h"
#include "ui/controls/containers.h"
#include "ui/logic/kh_filtr.h"

namespace vorn {

/// The filter bar of a list: the choice among its filters, and the way to the filter editor. It starts on "VŠE".
class KhFiltry final : public Declared<KhFiltry, Stack> {
public:
    /// Applies what the user chose. `is_first` marks the entry "VŠE".
    using Apply = std::function<void(const Selection& chosen, bool is_first)>;

    /// The model must have its key, fields and program filters, and live as long as the form.
    KhFiltry(KhFiltr& filtr, Apply zobraz);

private:
    void chosen();
    void nastav_cmb();
    void edit();
    void show_entry(int id);

    KhFiltr& filtr_;
    Apply zobraz_;
    ComboBox* cmb_filtr_;
    int id_;
    /// The answers last confirmed for the conditions of one filter that ask for their values.
    int id_hodnoty_ = 0;
    std::array<std::optional<FilterSlot>, UserFilter::slot_count> hodnoty_;
};

KhFiltry& filter_bar(KhFiltr& filtr, KhFiltry::Apply zobraz);

}
