/*
 * Lets the user choose a document's date in a modal dialog. SelectDateFact builds the dialog on
 * the stack, runs it, and copies the date out only when it closed accepted. The Valider button and
 * the Enter key both end in Valider, which closes the dialog only on a date that is not blank and
 * passes Controler; Annuler and Ctrl+A reject it. The kind code given at construction picks the
 * title, and later the message shown for a blank date.
 */
#include "FSelectionDateFact.h"

#include "ChampDate.h"
#include "Messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Genre is compared as Latin-1, so it must stay plain ASCII; the two other texts hold accents and
// are decoded with fromUtf8.
struct TTexteDate {
    const char* Genre;
    const char* Titre;
    const char* Obligatoire;
};

const TTexteDate TextesDate[] = {
    {"FA", "Sélection de la date de la facture", "La date de facture est obligatoire, veuillez vérifier votre saisie"},
    {"DV", "Sélection de la date du devis", "La date du devis est obligatoire, veuillez vérifier votre saisie"},
    {"AV", "Sélection de la date de l'avoir", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
    {"AA", "Sélection de la date de l'avoir d'acompte", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
    {"AC", "Sélection de la date de l'acompte", "La date de l'acompte est obligatoire, veuillez vérifier votre saisie"},
    {"BC", "Sélection de la date du bon de commande", "La date du bon de commande est obligatoire, veuillez vérifier votre saisie"},
};

// The comparison is exact and case-sensitive: "FA" is found, "fa" is not. Callers must test for
// nullptr, which leaves the title empty and a blank date refused without a message.
const TTexteDate* TexteDate(const QString& Genre)
{
    for (const TTexteDate& t : TextesDate)
        if (Genre == QLatin1String(t.Genre))
            return &t;
    return nullptr;
}

} // namespace

TFrmSelectionDateFact::TFrmSelectionDateFact(const QString& Type_DF, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , typeDF_(Type_DF)
{
    setObjectName(QStringLiteral("FrmSelectionDateFact"));
    setWindowTitle(QStringLiteral("Sélection"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    if (const TTexteDate* t = TexteDate(Type_DF))
        lblTitle->setText(QString::fromUtf8(t->Titre));

    EdDate = new TChampDate(this);
    EdDate->setObjectName(QStringLiteral("EdDate"));
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    // QDialog lets Enter click an auto-default button; with this off on both buttons, Enter is
    // left to keyPressEvent.
    BtnValider->setAutoDefault(false);
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnAnnuler->setAutoDefault(false);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmSelectionDateFact::Valider);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // While the date field has the focus, this shortcut fires only because eventFilter keeps the
    // field from claiming the keys first.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this), &QShortcut::activated, this, &QDialog::reject);
    // Ctrl+A is ANNULER here, not the field's selection of its whole text.
    EdDate->installEventFilter(this);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(EdDate);
    page->addLayout(boutons);
    EdDate->setFocus();
}

void TFrmSelectionDateFact::Valider()
{
    // Blank is tested before Controler so that the user gets the message worded for the kind of
    // document.
    if (EdDate->text().trimmed().isEmpty()) {
        if (const TTexteDate* t = TexteDate(typeDF_))
            MessageDlgErreur(QString::fromUtf8(t->Obligatoire));
        EdDate->setFocus();
        return;
    }
    // The text typed last is checked as if the field were left.
    if (!EdDate->Controler())
        return;
    accept();
}

bool TFrmSelectionDateFact::eventFilter(QObject* watched, QEvent* event)
{
    const bool touche = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // The cast is valid only because touche has limited the event to the two key types.
    if (touche && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_A)) {
        if (event->type() == QEvent::KeyPress)
            reject();
        // Qt sends ShortcutOverride before it tries shortcuts: left ignored, it lets the QShortcut
        // run, and returning true hides it from the field, which would accept it for its own
        // select-all.
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmSelectionDateFact::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog, whose own treatment of Enter looks for a default button. Other keys,
    // such as Escape, keep the standard behaviour.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Valider();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SelectDateFact(QDate& DateFacture, const QString& Type_DF)
{
    TFrmSelectionDateFact fenetre(Type_DF);
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    DateFacture = fenetre.EdDate->Date();
    return true;
}
