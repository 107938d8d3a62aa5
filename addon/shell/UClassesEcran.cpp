/*
 * Checks typed dates and styles buttons and switches through style sheets. Leaving a TChampDate
 * leads from focusOutEvent to Controler and on to ControleDate2, which rewrites the text or shows
 * the error mark and aborts; Controler turns that abort into false. The fields share a single
 * mark, so a refusal in one moves it away from another. Colours come in as Windows values and pass
 * through Css.
 */
#include "UClassesEcran.h"

#include "DbError.h"
#include "FiltreSaisie.h"
#include "UClassesDates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A Windows colour value as a style sheet writes it.
QString Css(int Couleur)
{
    // Red is the low byte and blue the high one: CouleurAccent, 7697867 or 0x7575CB, gives
    // rgb(203, 117, 117).
    return QStringLiteral("rgb(%1, %2, %3)").arg(Couleur & 0xFF).arg((Couleur >> 8) & 0xFF).arg((Couleur >> 16) & 0xFF);
}

// A QPointer turns null when the label is deleted, so ErrorToolTip can create a new one instead of
// returning a dangling pointer.
QPointer<QLabel> marque;

} // namespace

QLabel* ErrorToolTip()
{
    if (marque.isNull()) {
        marque = new QLabel;
        marque->setObjectName(QStringLiteral("ErrorToolTip"));
        // Makes the label a window of its own, not clipped by the form, which is why its position
        // is given in screen coordinates.
        marque->setWindowFlags(Qt::ToolTip);
        marque->setStyleSheet(
            QStringLiteral("QLabel { background-color: rgb(255, 255, 225); border: 1px solid rgb(200, 0, 0); color: rgb(200, 0, 0); }"));
        // A mark left at the end of the program goes with it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, marque, &QObject::deleteLater);
    }
    return marque;
}

void CacherErrorToolTip()
{
    // Tests the pointer directly, because going through ErrorToolTip would create a mark just to
    // hide it.
    if (!marque.isNull())
        marque->hide();
}

void ControleDate2(const QString& Chaine, QLineEdit* Composant)
{
    const QDate date = DateSaisie(Chaine);
    if (date.isValid()) {
        const QString texte = TexteDateSaisie(date);
        if (texte != Composant->text()) {
            // setText clears the modified flag; it is put back so that a mere change of format
            // neither hides nor invents an edit by the user.
            const bool modifie = Composant->isModified();
            Composant->setText(texte);
            Composant->setModified(modifie);
        }
        CacherErrorToolTip();
        return;
    }
    QLabel* erreur = ErrorToolTip();
    erreur->setText(QStringLiteral("Date saisie incorrecte"));
    // Resized after the text is set, since the label fits its current text.
    erreur->adjustSize();
    erreur->move(Composant->mapToGlobal(QPoint(Composant->width() + 2, 0)));
    erreur->show();
    Composant->setFocus(Qt::OtherFocusReason);
    Abort();
}

TChampDate::TChampDate(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(10);
}

bool TChampDate::Controler()
{
    // An empty date is accepted without a check, so a field may be left blank.
    if (text().isEmpty())
        return true;
    // The abort is caught here because Controler runs inside a Qt event handler, and an exception
    // must not escape into the event loop.
    try {
        ControleDate2(text(), this);
        return true;
    } catch (const EAbort&) {
        return false;
    }
}

void TChampDate::keyPressEvent(QKeyEvent* event)
{
    // A key the filter has dealt with must not reach QLineEdit, which would insert it a second
    // time or let a dropped one in.
    if (!FiltrerTouche(*this, *event, DateKey2))
        QLineEdit::keyPressEvent(event);
}

void TChampDate::focusOutEvent(QFocusEvent* event)
{
    // The base class finishes the loss of focus first, as the check below may give the focus
    // straight back.
    QLineEdit::focusOutEvent(event);
    // A popup or another window taking the focus is no exit from the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !isVisible())
        return;
    Controler();
}

void TChampDate::mousePressEvent(QMouseEvent* event)
{
    CacherErrorToolTip();
    QLineEdit::mousePressEvent(event);
}

void ColorGlassButton(QPushButton* Btn, int, bool Hot)
{
    // The look follows Hot alone: the callers pass the colour that goes with it.
    QFont police(QStringLiteral("Segoe UI"), 8);
    Btn->setFont(police);
    // The border is rgb(166, 166, 166) when Hot and the lighter rgb(224, 224, 224) otherwise.
    Btn->setStyleSheet(
        QStringLiteral("QPushButton { background-color: white; color: palette(window-text); border: 1px solid %1; border-radius: 0px; }")
            .arg(Css(Hot ? CouleurGris : CouleurGrisClair)));
}

void ColorGlassBtnListe(QPushButton* Btn, int Color)
{
    const QString survol = Css(Color == CouleurBleuListe ? CouleurBleuListe : 0xFFFFFF);
    // Asks Qt to repaint the button as the mouse enters and leaves, which the hover rule depends
    // on.
    Btn->setAttribute(Qt::WA_Hover);
    Btn->setStyleSheet(QStringLiteral("QPushButton:hover, QPushButton:pressed { background-color: %1; border: 1px solid %1; }").arg(survol));
}

void ColorSwitch(QAbstractButton* Switch, bool State)
{
    // Comes first, since setChecked has no effect on a button that isn't checkable.
    Switch->setCheckable(true);
    Switch->setChecked(State);
    const QString cadre = State ? QStringLiteral("palette(button-text)") : Css(CouleurGris);
    const QString curseur = Css(State ? CouleurAccent : CouleurGris);
    Switch->setStyleSheet(QStringLiteral("QAbstractButton { border: 1px solid %1; } QAbstractButton::indicator { background-color: %2; "
                                         "border: 1px solid %3; }")
                              .arg(cadre, curseur, Css(CouleurAccent)));
}
