/*
 * Asks for a document's date in a window derived from TFrmHSelection_Date, which supplies the
 * title label, the client panel and the validate and cancel actions. SelectDateFact runs it
 * modally and reads the field only after acceptance. ActValider and Enter both lead to Valider,
 * where a blank date or one that Controler rejects keeps the window open. Ctrl+A goes through
 * ActAnnuler.
 */
#include "FSelectionDateFactComplement.h"

#include "ChampDate.h"
#include "Messages.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

struct TTexteDate {
    const char* Genre;
    const char* Titre;
    const char* Obligatoire;
};

// Genre is the lookup key and must be unique, as the search stops at the first match.
const TTexteDate TextesDate[] = {
    {"FA", "Sélection de la date de la facture", "La date de facture est obligatoire, veuillez vérifier votre saisie"},
    {"DV", "Sélection de la date du devis", "La date du devis est obligatoire, veuillez vérifier votre saisie"},
    {"AV", "Sélection de la date de l'avoir", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
    {"AA", "Sélection de la date de l'avoir d'acompte", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
    {"AC", "Sélection de la date de l'acompte", "La date de l'acompte est obligatoire, veuillez vérifier votre saisie"},
    {"BC", "Sélection de la date du bon de commande", "La date du bon de commande est obligatoire, veuillez vérifier votre saisie"},
};

// Returns a pointer into the static table, valid for the whole run, or nullptr for a kind it does
// not hold; both callers test it before reading a text.
const TTexteDate* TexteDate(const QString& Genre)
{
    for (const TTexteDate& t : TextesDate)
        if (Genre == QLatin1String(t.Genre))
            return &t;
    return nullptr;
}

} // namespace

// The base class is constructed before the members, so PnlClient can already serve as the parent
// of EdDate.
Complement::TFrmSelectionDateFact::TFrmSelectionDateFact(const QString& Type_DF, QWidget* parent)
    : TFrmHSelection_Date(parent)
    , EdDate(new TChampDate(PnlClient))
    , typeDF_(Type_DF)
{
    setObjectName(QStringLiteral("FrmSelectionDateFact"));
    setWindowTitle(QStringLiteral("Sélection"));
    if (const TTexteDate* t = TexteDate(Type_DF))
        lblTitle->setText(QString::fromUtf8(t->Titre));

    EdDate->setObjectName(QStringLiteral("EdDate"));
    connect(ActValider, &QAction::triggered, this, &TFrmSelectionDateFact::Valider);
    // Ctrl+A is ANNULER here, not the field's selection of its whole text.
    EdDate->installEventFilter(this);

    auto* page = new QVBoxLayout(PnlClient);
    // The stretches above and below the field keep it vertically centred when the panel grows.
    page->addStretch();
    page->addWidget(EdDate);
    page->addStretch();
    EdDate->setFocus();
}

void Complement::TFrmSelectionDateFact::Valider()
{
    if (EdDate->text().trimmed().isEmpty()) {
        if (const TTexteDate* t = TexteDate(typeDF_))
            MessageDlgErreur(QString::fromUtf8(t->Obligatoire));
        // The focus returns to the field so that the user can type at once; the window stays open
        // because accept() is not reached.
        EdDate->setFocus();
        return;
    }
    // The text typed last is checked as if the field were left.
    if (!EdDate->Controler())
        return;
    accept();
}

bool Complement::TFrmSelectionDateFact::eventFilter(QObject* watched, QEvent* event)
{
    const bool touche = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (touche && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_A)) {
        // Only the key press cancels, not the ShortcutOverride that precedes it. Cancelling
        // through the action means a disabled ActAnnuler would block it.
        if (event->type() == QEvent::KeyPress)
            ActAnnuler->trigger();
        // An ignored ShortcutOverride stays available to shortcuts, while returning true stops the
        // field from selecting its text.
        event->ignore();
        return true;
    }
    return TFrmHSelection_Date::eventFilter(watched, event);
}

void Complement::TFrmSelectionDateFact::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Valider();
        return;
    }
    TFrmHSelection_Date::keyPressEvent(event);
}

bool Complement::SelectDateFact(QDate& DateFacture, const QString& Type_DF)
{
    TFrmSelectionDateFact fenetre(Type_DF);
    if (fenetre.exec() != QDialog::Accepted)
        return false;
    // The caller's date is written here only, so a cancelled window leaves it as it was.
    DateFacture = fenetre.EdDate->Date();
    return true;
}
