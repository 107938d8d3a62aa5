/*
 * Provides the add-on's own prompt for a document number, built on the TFrmHSaisieCode window. The
 * base supplies the panel, the title and the save and cancel actions; the constructor adds the
 * number edit and connects those actions. SaisieNumFact runs the window modally, and Sauvegarder
 * accepts it only when Complement::MdBaseFactDev gives no reason to refuse.
 */
#include "FNumFactComplement.h"

#include "MBaseFactDevComplement.h"
#include "Messages.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// DF_NUM holds 15 characters.
constexpr int LongueurNumero = 15;

// Lives in an unnamed namespace, so another source file can define the same names without a clash
// at link time.
struct TTitreNumero {
    const char* Genre;
    const char* Titre;
    const char* Legende;
};

const TTitreNumero TitresNumero[] = {
    {"DV", "Saisir le numéro du devis", "Saisie du numéro de devis"},
    {"BC", "Saisir le numéro du bon de commande", "Saisie du numéro de bon de commande"},
    {"CF", "Saisir le numéro de la commande fournisseur", "Saisie du numéro de la commande fournisseur"},
    {"FA", "Saisir le numéro de la facture", "Saisie du numéro de la facture"},
    {"AC", "Saisir le numéro de la facture d'acompte", "Saisie du numéro de la facture d'acompte"},
    {"AA", "Saisir le numéro de l'avoir d'acompte", "Saisie du numéro de l'avoir d'acompte"},
    {"AV", "Saisir le numéro de la facture d'avoir", "Saisie du numéro de la facture d'avoir"},
    {"CO", "Saisir le numéro de du contrat", "Saisie du numéro du contrat"},
};

} // namespace

// The base is constructed before the members, which is why PnlSaisie can already serve as parent
// in the initializer of EdNumero.
Complement::TFrmNumFact::TFrmNumFact(const QString& TypeDF, QWidget* parent)
    : TFrmHSaisieCode(parent)
    , EdNumero(new QLineEdit(PnlSaisie))
    , typeDF_(TypeDF)
{
    setObjectName(QStringLiteral("FrmNumFact"));
    // A kind outside the table matches no row and leaves the captions as the base constructor set
    // them.
    for (const TTitreNumero& t : TitresNumero)
        if (TypeDF == QLatin1String(t.Genre)) {
            lblTitle->setText(QString::fromUtf8(t.Titre));
            setWindowTitle(QString::fromUtf8(t.Legende));
        }

    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    EdNumero->setMaxLength(LongueurNumero);
    EdNumero->setAlignment(Qt::AlignCenter);
    auto* lblNumero = new QLabel(QStringLiteral("Numéro *"), PnlSaisie);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    lblNumero->setBuddy(EdNumero);
    connect(ActSauvegarder, &QAction::triggered, this, &TFrmNumFact::Sauvegarder);
    // Leaving the entry gives no number, as Escape does.
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);

    auto* champ = new QFormLayout;
    champ->addRow(lblNumero, EdNumero);
    auto* page = new QVBoxLayout(PnlSaisie);
    // Equal stretches above and below keep the entry row vertically centred in the panel.
    page->addStretch();
    page->addLayout(champ);
    page->addStretch();
    EdNumero->setFocus();
}

void Complement::TFrmNumFact::Sauvegarder()
{
    const QString refus = Complement::MdBaseFactDev->RefusNumeroSaisi(EdNumero->text());
    // An empty refusal is the only case that closes the window here; otherwise it stays open with
    // the typed text kept.
    if (refus.isEmpty()) {
        accept();
        return;
    }
    MessageDlgErreur(refus);
    EdNumero->setFocus();
}

QString Complement::SaisieNumFact(const QString& TypeDF)
{
    // Inside this function the plain name resolves to Complement::TFrmNumFact, not to the main
    // program's dialog.
    TFrmNumFact fenetre(TypeDF);
    return fenetre.exec() == QDialog::Accepted ? fenetre.EdNumero->text() : QString();
}
