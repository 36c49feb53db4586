#pragma once
#include <QString>
#include <functional>
#include <type_traits>

// Every handler of the program runs through here. An error it throws ends
// that handler, is shown in the application's error box (caption "Nomirad",
// error icon, one OK) and the program goes on.
namespace ErrorBoundary {

using Reporter = std::function<void(const QString &message)>;

// Runs the handler; returns false when it threw (the error has been shown).
bool run(const std::function<void()> &handler);

// Shows a message in the application's error box.
void report(const QString &message);

// Replaces how errors are shown (tests record them instead of opening a
// modal box). Returns the previous reporter.
Reporter setReporter(Reporter reporter);

// Wraps a handler so that it can be connected to a signal directly; a
// handler that takes no arguments ignores the signal's.
template <typename F>
auto guarded(F handler)
{
    return [handler](auto &&...args) {
        run([&] {
            if constexpr (std::is_invocable_v<F, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace ErrorBoundary
