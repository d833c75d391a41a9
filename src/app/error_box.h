// The error box and the guard every event handler runs in.
//
// An error raised while a handler runs ends the handler and is shown in one modal box: critical
// icon, the program's title "Святолист" as the box title, and the error's text with a full stop
// added when its last character lies above the full stop. Handlers nest (a change of the grid's
// date runs the day refresh inside the handler that made the change); an error unwinds to the
// outermost handler, which shows it, so one error gives one box and ends the whole event.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace svyatolist {

class ErrorBox {
  public:
    // Shows the box for an error text (the full stop is added here) and returns when the user
    // closed it.
    static void Show(const QString& text);

    // The text as the box shows it.
    static QString ShownText(const QString& text);

    // Tests: while a hook is set, Show hands it the shown text instead of opening the box.
    using Hook = std::function<void(const QString& shownText)>;
    static void SetHookForTests(Hook hook);
};

namespace detail {
// How many guarded handlers are running one inside another on the user-interface thread.
int& GuardDepth();
}  // namespace detail

// Runs a modal loop (a dialog's exec) as a fresh start: handlers that the loop runs are
// outermost again and show their own errors.
class ModalScope {
  public:
    ModalScope() : saved_(detail::GuardDepth()) { detail::GuardDepth() = 0; }
    ~ModalScope() { detail::GuardDepth() = saved_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    int saved_;
};

// Runs a handler. Inside another guarded handler an error passes on to the outer one; in the
// outermost one it ends the handler and goes to the error box. Nothing escapes into the event
// loop.
template <class Fn>
void Guarded(Fn&& fn) {
    std::optional<std::string> error;
    {
        struct Depth {
            Depth() { ++detail::GuardDepth(); }
            ~Depth() { --detail::GuardDepth(); }
            Depth(const Depth&) = delete;
            Depth& operator=(const Depth&) = delete;
            bool Outermost() const { return detail::GuardDepth() == 1; }
        } depth;
        try {
            std::invoke(std::forward<Fn>(fn));
        } catch (const std::exception& e) {
            if (!depth.Outermost()) throw;
            error = e.what();
        }
    }
    if (error) ErrorBox::Show(QString::fromStdString(*error));
}

}  // namespace svyatolist
