/*
 * Asks for the sales account of the current working line and writes it straight into that line.
 * The controls are bound to the working line of MdFactures, so a choice takes effect in the data
 * before the dialog is confirmed. Saving therefore only checks that an account is present, and
 * ChoisirCompteLigne puts the former account back after a cancel.
 */
#include "FSelCompteCompta.h"

#include "ControlesParNom.h"
#include "DialoguesDocument.h"
#include "FSelection.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "VclDerivControles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read-only display of one field of the working line; the text follows the data source.
TSDBText* Texte(QWidget* Parent, const char* Nom, const char* Champ)
{
    auto* texte = Nomme<TSDBText>(Parent, Nom);
    texte->SetDataSource(&MdFactures->DsLigFactAff);
    texte->SetDataField(QString::fromLatin1(Champ));
    return texte;
}

} // namespace

TFrmCompteCompta::TFrmCompteCompta(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCompteCompta"));
    setWindowTitle(QStringLiteral("Sélection du compte comptable de rattachement à l'article"));
    TMdFactures& md = *MdFactures;
    EdArtCode = Texte(this, "EdArtCode", "ART_CODE");
    EdArtLibCourt = Texte(this, "EdArtLibCourt", "ART_LIBCOURT");
    EdSelCompteCompta = Nomme<TSDBLookupComboBox>(this, "EdSelCompteCompta");
    // A starting list only: showEvent picks the list again according to the document.
    EdSelCompteCompta->SetListSource(&md.DsCompteComptaVente);
    EdSelCompteCompta->SetKeyField(QStringLiteral("NUMERO"));
    EdSelCompteCompta->SetListField(QStringLiteral("NOM_A_AFFICHER"));
    EdSelCompteCompta->SetDataSource(&md.DsLigFactAff);
    // The combo shows NOM_A_AFFICHER but stores the NUMERO of the chosen account in CODE_COMPTA.
    EdSelCompteCompta->SetDataField(QStringLiteral("CODE_COMPTA"));
    EdSelCompteCompta->setToolTip(QStringLiteral("Sélectionner le compte comptable associé à l'article"));
    // A long account name must not widen the window past a small screen.
    EdSelCompteCompta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EdSelCompteCompta->setMinimumContentsLength(30);

    BtnEnregistrer = Nomme<QPushButton>(this, "BtnEnregistrer");
    BtnEnregistrer->setText(QStringLiteral("Enregistrer"));
    BtnAnnuler = Nomme<QPushButton>(this, "BtnAnnuler");
    BtnAnnuler->setText(QStringLiteral("Annuler"));
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler}) {
        // Keeps Enter from pressing either button while the user is in the account list.
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Référence Article/Prest."), EdArtCode);
    champs->addRow(QStringLiteral("Libellé court *"), EdArtLibCourt);
    champs->addRow(QStringLiteral("Compte comptable"), EdSelCompteCompta);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(boutons);

    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmCompteCompta::Enregistrer);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// Prepares what depends on the current document, which is why it is done at show and not in the
// constructor.
void TFrmCompteCompta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnEnregistrer, BtnAnnuler);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    TMdFactures& md = *MdFactures;
    // Run before the combo is given its source, so that it opens on accounts read for this
    // document.
    md.FiltreCompteComptaVente();
    // A disbursement document is filed under its own accounts: the list is the one the filter read.
    const bool debours = md.TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == QLatin1String("T");
    EdSelCompteCompta->SetListSource(debours ? &md.DsCompteComptaVenteDebours : &md.DsCompteComptaVente);
    // The combo writes into the bound field, which needs the line to be in edit state first.
    donnees::MettreEnEdition(md.CdsLigFactAff);
    EdSelCompteCompta->setFocus(Qt::OtherFocusReason);
}

// Tests the field and not the combo, since the field is what the line keeps; spaces alone count as
// empty. Nothing is posted here, so the line stays in edit for the caller.
void TFrmCompteCompta::Enregistrer()
{
    if (MdFactures->CdsLigFactAff.FieldByName(QStringLiteral("CODE_COMPTA")).AsString().trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("La sélection du compte comptable est obligatoire, veuillez vérifier votre saisie"));
        EdSelCompteCompta->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

void ChoisirCompteLigne()
{
    TField& compte = MdFactures->CdsLigFactAff.FieldByName(QStringLiteral("CODE_COMPTA"));
    // Must be read before the dialog runs, because the combo changes the field directly. If the
    // line had "A" and the user picks "B" then cancels, "A" is written back; if nothing changed,
    // the field is not touched.
    const QString avant = compte.AsString();
    TFrmCompteCompta fiche;
    // A cancelled choice leaves the account the line had.
    if (fiche.exec() != QDialog::Accepted && compte.AsString() != avant)
        compte.SetAsString(avant);
}
