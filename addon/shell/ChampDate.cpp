/*
 * A line edit for dates that filters keys, checks its text on leaving and offers a calendar. Typed
 * text is normalised by Controler, which focusOutEvent calls; a picked day is written directly by
 * the calendar's handler. Both share the error mark, a separate label window placed in screen
 * coordinates.
 */
#include "ChampDate.h"

#include "FiltreSaisie.h"
#include "UClassesDates.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

TChampDate::TChampDate(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(10);
    calendrier_ = new QToolButton(this);
    calendrier_->setObjectName(QStringLiteral("BtnCalendrier"));
    calendrier_->setText(QStringLiteral("▾"));
    calendrier_->setCursor(Qt::ArrowCursor);
    // Without focus of its own, the button can be clicked without triggering the check made on
    // leaving the field.
    calendrier_->setFocusPolicy(Qt::NoFocus);
    // Keeps the text clear of the button that resizeEvent lays over the last 20 pixels.
    setTextMargins(0, 0, 20, 0);
    connect(calendrier_, &QToolButton::clicked, this, &TChampDate::ouvrirCalendrier);

    // A tooltip-like label of the field's window, so that it stays beside the field.
    marque_ = new QLabel(QStringLiteral("Date saisie incorrecte"), this, Qt::ToolTip);
    marque_->setObjectName(QStringLiteral("ErrorToolTip"));
    marque_->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: #C00000; border: 1px solid #C00000; padding: 2px; }"));
    marque_->hide();
}

bool TChampDate::Controler()
{
    if (text().isEmpty())
        return true;
    const QDate date = DateTapee(text());
    if (date.isValid()) {
        // setText clears the modified flag, so it is saved and restored: rewriting the date must
        // neither hide nor invent a user's edit.
        const bool modifie = isModified();
        setText(TexteDateCourte(date));
        setModified(modifie);
        marque_->hide();
        return true;
    }
    marque_->move(mapToGlobal(QPoint(width() + 4, 0)));
    marque_->show();
    setFocus(Qt::OtherFocusReason);
    return false;
}

QDate TChampDate::Date() const
{
    return text().trimmed().isEmpty() ? QDate() : DateTapee(text());
}

void TChampDate::keyPressEvent(QKeyEvent* event)
{
    // A true result means that the filter has dealt with the key, which then must not reach the
    // line edit.
    if (!FiltrerTouche(*this, *event, DateKey2))
        QLineEdit::keyPressEvent(event);
}

void TChampDate::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup or another window taking the focus is no exit from the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !isVisible())
        return;
    Controler();
}

void TChampDate::mousePressEvent(QMouseEvent* event)
{
    marque_->hide();
    QLineEdit::mousePressEvent(event);
}

void TChampDate::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // For a width of 100 the button covers pixels 80 to 98, leaving the border visible.
    calendrier_->setGeometry(width() - 20, 1, 19, height() - 2);
}

void TChampDate::ouvrirCalendrier()
{
    auto* menu = new QMenu(this);
    // Each opening builds a new menu, which deletes itself and the calendar it owns when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendrier = new QCalendarWidget(menu);
    calendrier->setObjectName(QStringLiteral("Calendrier"));
    if (const QDate date = Date(); date.isValid())
        calendrier->setSelectedDate(date);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendrier);
    menu->addAction(action);
    connect(calendrier, &QCalendarWidget::clicked, this, [this, menu](const QDate& date) {
        setText(TexteDateCourte(date));
        // A picked day counts as a user's edit, but setText has just cleared the flag.
        setModified(true);
        marque_->hide();
        menu->close();
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
}
