#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace vorn {

/// Keeps a listener subscribed for as long as it lives.
using Subscription = std::shared_ptr<void>;

/// Something that happens in one station and that its open windows want to hear of.
template <class... Arguments>
class Event {
public:
    using Listener = std::function<void(Arguments...)>;

    [[nodiscard]] Subscription listen(Listener listener) {
        std::erase_if(listeners_, [](const auto& kept) { return kept.expired(); });
        auto token = std::make_shared<Listener>(std::move(listener));
        listeners_.push_back(token);
        return token;
    }

    void announce(Arguments... arguments) const {
        // A listener may open or close windows, and so change the list.
        for (const auto& kept : std::vector(listeners_))
            if (const auto listener = kept.lock())
                (*listener)(arguments...);
    }

private:
    std::vector<std::weak_ptr<Listener>> listeners_;
};

}
