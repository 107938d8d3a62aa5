#include "ModalDriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int PollMs = 5;
constexpr int GiveUpMs = 10000;

using Windows = std::vector<QPointer<QWidget>>;

bool Holds(const Windows& windows, const QWidget* window)
{
    return std::any_of(windows.begin(), windows.end(), [window](const QPointer<QWidget>& w) { return w == window; });
}

void Forget(Windows& windows, const QObject* window)
{
    std::erase_if(windows, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
}

std::string Described(const QWidget* window)
{
    if (!window->objectName().isEmpty())
        return window->objectName().toStdString();
    if (!window->windowTitle().isEmpty())
        return '"' + window->windowTitle().toStdString() + '"';
    return window->metaObject()->className();
}

// What the user reads in the window: its title and the texts of its labels.
std::string Read(const QWidget* window)
{
    QStringList texts;
    if (!window->windowTitle().isEmpty())
        texts << QStringLiteral("« %1 »").arg(window->windowTitle());
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
        if (!label->isHidden() && !text.trimmed().isEmpty())
            texts << text.trimmed();
    }
    return texts.join(QStringLiteral(" : ")).toStdString();
}

// A window the user must answer: the program's boxes and windows are dialogs, and its wait windows,
// which go by themselves once the work is done, are not.
bool Answered(const QWidget* window)
{
    return qobject_cast<const QDialog*>(window) != nullptr;
}

// A dialog ends its own event loop when rejected; a window that refuses is hidden.
void Close(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    if (window->isVisible())
        window->hide();
}

struct Step {
    QString window; // its object name; any window when empty
    std::function<bool(QWidget*)> act; // true once done
    Windows before; // the modal windows already up when the step was given
    QElapsedTimer waiting; // since it was given, or became the first step waiting

    bool matches(const QWidget* modal) const { return window.isEmpty() ? !Holds(before, modal) : modal->objectName() == window; }
    std::string described() const { return window.isEmpty() ? std::string("(any)") : window.toStdString(); }
};

class Driver : public QObject {
public:
    static Driver& instance()
    {
        static QPointer<Driver> driver;
        if (!driver)
            driver = new Driver(qApp);
        return *driver;
    }

    void add(std::function<bool(QWidget*)> act, const QString& window)
    {
        auto step = std::make_shared<Step>();
        step->window = window;
        step->act = std::move(act);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal()) {
                step->before.emplace_back(w);
                if (!Holds(driven_, w) && !Holds(own_, w))
                    own_.emplace_back(w);
            }
        step->waiting.start();
        steps_.push_back(std::move(step));
        keepTicking(0);
    }

    void finish()
    {
        for (const auto& step : steps_)
            ADD_FAILURE() << "no modal window " << step->described() << " came up";
        steps_.clear();
        after_.clear();
    }

private:
    explicit Driver(QObject* parent)
        : QObject(parent)
    {
        // A box may come once the last step is taken, from the window that step drove or from
        // the code that ran it: the driver looks again whenever a modal window shows.
        qApp->installEventFilter(this);
    }

    // One look a few milliseconds from now, as long as a step waits, a window is watched or a
    // window to answer is up. Each look is a timer of its own, so that the next one comes in the
    // event loop of a window that an action opens.
    void keepTicking(int delayMs)
    {
        if (ticking_ || (steps_.empty() && leftOpen_.empty() && !answerUp()))
            return;
        ticking_ = true;
        QTimer::singleShot(delayMs, this, [this] {
            ticking_ = false;
            tick();
        });
    }

    void tick()
    {
        keepTicking(PollMs);
        closeLeftOpen();
        for (QWidget* modal : candidates()) {
            const auto found = std::find_if(steps_.begin(), steps_.end(), [modal](const auto& step) { return step->matches(modal); });
            if (found != steps_.end()) {
                stranger_ = nullptr;
                act(*found, modal);
                return;
            }
        }
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible() && !Holds(driven_, modal))
            watchStranger(modal);
        if (!steps_.empty() && steps_.front()->waiting.elapsed() > GiveUpMs) {
            ADD_FAILURE() << "no modal window " << steps_.front()->described() << " came up";
            drop(steps_.front());
        }
    }

    // A modal window to answer, other than the test's own.
    bool answerUp() const
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [this](const QWidget* w) { return w->isVisible() && w->isModal() && Answered(w) && !Holds(own_, w); });
    }

    // The active modal window first, then any other one up and not driven yet: a dialog shown before
    // it was run modally is modal without being the active modal window.
    Windows candidates() const
    {
        Windows up;
        if (QWidget* active = QApplication::activeModalWidget(); active != nullptr && active->isVisible())
            up.emplace_back(active);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && !Holds(up, w))
                up.emplace_back(w);
        std::erase_if(up, [this](const QPointer<QWidget>& w) { return Holds(driven_, w); });
        return up;
    }

    void act(std::shared_ptr<Step> step, QWidget* modal)
    {
        // Out of the queue while it acts: a window its action opens goes to the next step.
        const auto at = std::find(steps_.begin(), steps_.end(), step);
        const QPointer<QWidget> window(modal);
        const auto place = at - steps_.begin();
        steps_.erase(at);
        // A box the action brings comes after this step.
        const std::string previous = std::exchange(after_, Described(modal));
        driven_.emplace_back(window);
        if (!step->act(window)) {
            after_ = previous;
            Forget(driven_, window);
            if (step->waiting.elapsed() > GiveUpMs)
                ADD_FAILURE() << "the modal window " << Described(window) << " never got ready";
            else
                steps_.insert(steps_.begin() + std::min<std::ptrdiff_t>(place, std::ssize(steps_)), step);
            return;
        }
        if (place == 0 && !steps_.empty())
            steps_.front()->waiting.start();
        if (window && window->isVisible()) {
            leftOpen_.emplace_back(window, QElapsedTimer());
            leftOpen_.back().second.start();
        }
        keepTicking(PollMs);
    }

    void drop(std::shared_ptr<Step> step)
    {
        const bool first = !steps_.empty() && steps_.front() == step;
        std::erase(steps_, step);
        if (first && !steps_.empty())
            steps_.front()->waiting.start();
    }

    // A window the test opened itself before giving a step is its own; any other one that no step
    // takes is closed after a while. Once every step is taken, only a window that waits for an
    // answer is a stranger: a wait window goes by itself.
    void watchStranger(QWidget* modal)
    {
        if (Holds(own_, modal) || (steps_.empty() && !Answered(modal)))
            return;
        if (stranger_ != modal) {
            stranger_ = modal;
            strangerSince_.start();
            return;
        }
        if (strangerSince_.elapsed() > GiveUpMs) {
            ADD_FAILURE() << "a modal window no step waits for: " << Described(modal) << " (" << Read(modal) << ")"
                          << (after_.empty() ? std::string() : ", after the step on " + after_)
                          << (steps_.empty() ? std::string() : ", instead of " + steps_.front()->described());
            stranger_ = nullptr;
            Close(modal);
        }
    }

    void closeLeftOpen()
    {
        Windows late;
        std::erase_if(leftOpen_, [&late](const auto& open) {
            if (!open.first || !open.first->isVisible())
                return true;
            if (open.second.elapsed() <= GiveUpMs)
                return false;
            late.push_back(open.first);
            return true;
        });
        for (const QPointer<QWidget>& window : late)
            if (window) {
                ADD_FAILURE() << "the modal window " << Described(window) << " stayed open";
                Close(window);
            }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal())
                keepTicking(0);
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            Forget(driven_, watched);
            Forget(own_, watched);
            std::erase_if(leftOpen_, [watched](const auto& open) { return open.first.isNull() || open.first == watched; });
            for (const auto& step : steps_)
                Forget(step->before, watched);
            if (stranger_ == watched)
                stranger_ = nullptr;
        }
        return false;
    }

    bool ticking_ = false;
    std::deque<std::shared_ptr<Step>> steps_;
    Windows driven_; // given to a step, until they hide
    Windows own_; // up before a step was given: the test's own, until they hide
    std::vector<std::pair<QPointer<QWidget>, QElapsedTimer>> leftOpen_; // since their action ended
    QPointer<QWidget> stranger_;
    QElapsedTimer strangerSince_;
    std::string after_; // the window of the last step taken
};

} // namespace

void OnNextModal(ModalAction action)
{
    OnNextModal(QString(), std::move(action));
}

void OnNextModal(const QString& window, ModalAction action)
{
    Driver::instance().add(
        [action = std::move(action)](QWidget* modal) {
            action(modal);
            return true;
        },
        window);
}

void OnModalReady(std::function<bool(QWidget* modal)> step)
{
    Driver::instance().add(std::move(step), QString());
}

void ExpectModalStepsDone()
{
    Driver::instance().finish();
}

void PressKey(QWidget* window, Qt::Key key)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key);
}

void ClickButton(QWidget* window, const QString& name)
{
    auto* button = Control<QAbstractButton>(window, name);
    if (button == nullptr)
        return;
    // A check box or a radio button takes the click on its box only, wherever the layout stretched it.
    QPoint at = button->rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    if (qobject_cast<QCheckBox*>(button))
        at = button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
    else if (qobject_cast<QRadioButton*>(button))
        at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void ClickMenuItem(QWidget* window, const QString& caption)
{
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->text() == caption && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no menu entry " << caption.toStdString();
}

void TypeText(QWidget* control, const QString& text, AfterTyping then)
{
    // The focus moves as the user moves it where the window is the active one, so that the control
    // left before runs its exit checks; elsewhere the control is told of its entry and exit alone.
    control->setFocus(Qt::TabFocusReason);
    const bool focused = control->hasFocus();
    if (!focused) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(control, &in);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    QTest::keyClick(control, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    if (then == AfterTyping::Enter) {
        QTest::keyClick(control, Qt::Key_Return);
    } else if (then == AfterTyping::Leave) {
        if (focused && control->hasFocus()) {
            control->clearFocus();
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(control, &out);
        }
    }
}

void TypeText(QWidget* window, const QString& name, const QString& text, AfterTyping then)
{
    if (auto* control = Control<QWidget>(window, name))
        TypeText(control, text, then);
}

void ChooseText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    if (index < 0) {
        ADD_FAILURE() << "no item " << text.toStdString() << " in " << combo->objectName().toStdString();
        return;
    }
    combo->setFocus(Qt::TabFocusReason);
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() != index)
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

QString TextRead(QWidget* control)
{
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(control);
    return reading != nullptr ? reading->text(QAccessible::Name) : QString();
}

QStringList AmpersandsRead(QWidget* window)
{
    QStringList read;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QGroupBox*>(control) && !qobject_cast<QLabel*>(control))
            continue;
        const QString text = TextRead(control);
        if (text.contains(QLatin1Char('&')))
            read << text;
    }
    return read;
}
