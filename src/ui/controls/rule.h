#pragma once

#include <functional>

namespace vorn {

/// What moved the focus into or out of a control.
enum class Key {
    Enter,
    Tab,
    BackTab,
    Up,
    Down,
    Escape, ///< Also a cancel button. Leave rules are skipped.
    Mouse,
    Command, ///< A shortcut such as Ctrl+Enter, a close request, or the program itself.
};

constexpr bool is_forward(Key key) {
    return key == Key::Enter || key == Key::Tab || key == Key::Down;
}

using Action = std::function<void()>;
using Predicate = std::function<bool()>;

/// A hook that may refuse. It takes the Key or nothing, and answers false to refuse or nothing at all.
class Rule {
public:
    template <class Function>
    requires std::invocable<Function> || std::invocable<Function, Key> Rule(Function function)
        : function_([function](Key key) {
              if constexpr (std::invocable<Function, Key>)
                  return accepts(function, key);
              else
                  return accepts(function);
          }) {}

    bool operator()(Key key) const { return function_(key); }

private:
    template <class Function, class... Arguments>
    static bool accepts(const Function& function, Arguments... arguments) {
        if constexpr (std::is_void_v<decltype(function(arguments...))>) {
            function(arguments...);
            return true;
        } else {
            return function(arguments...);
        }
    }

    std::function<bool(Key)> function_;
};

}
