/*
 * Adds the VAT part to the common line dialog. The constructor builds the VAT and account lists
 * and the totals, and puts them in the ZoneTVA layout that the base constructor left empty. What
 * depends on the open document waits for PreparerTVA, which the base calls each time the dialog is
 * shown: it decides whether the VAT code can be changed and ties the price and amount to the
 * fields of the entry mode.
 */
#include "FAjoutLigFact_TVA.h"

#include "FSelArticle_TVA.h"
#include "FieldBinder.h"
#include "MFactures.h"
#include "VclDerivControles.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmAjoutLigFact_TVA::TFrmAjoutLigFact_TVA(QWidget* parent)
    : TFrmLigneDocument(QStringLiteral("FrmAjoutLigFact_TVA"), true, parent)
{
    TMdFactures& md = *MdFactures;
    dsTVA_.SetDataSet(&md.QrTVA);
    EdTVA = Liste(this, "EdTVA", &dsTVA_, "DF_TYPE_TVA", "DF_TVA_LIB", &md.DsLigFactAff, "DF_TYPE_TVA");
    EdTVA->setToolTip(QStringLiteral("Sélectionner le code TVA à appliquer"));
    EdCompteCompta = Liste(this, "EdCompteCompta", &md.DsCompteComptaVente, "NUMERO", "NOM_A_AFFICHER", &md.DsLigFactAff, "CODE_COMPTA");
    EdCompteCompta->setToolTip(QStringLiteral("Sélectionner le compte comptable associé à la ligne de facture"));
    // A long label (an account's name) must not widen the dialog past a small screen.
    for (QComboBox* liste : {static_cast<QComboBox*>(EdTVA), static_cast<QComboBox*>(EdCompteCompta)}) {
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(16);
    }
    auto* champs = new QFormLayout;
    auto* lblTVA = new QLabel(QStringLiteral("TVA"), this);
    lblTVA->setObjectName(QStringLiteral("LblTVA"));
    champs->addRow(lblTVA, EdTVA);
    champs->addRow(QStringLiteral("Compte comptable"), EdCompteCompta);
    champs->addRow(QStringLiteral("TVA"), Texte(this, "EdMontantTVA", "DF_MNT_TVA"));
    champs->addRow(QStringLiteral("Total TTC"), Texte(this, "EdMontantTTC", "MNT_TTC_TVA"));
    ZoneTVA->addLayout(champs);
}

void TFrmAjoutLigFact_TVA::ListerComptesDebours(bool Debours)
{
    // Only the list of choices changes; the account chosen stays bound to CODE_COMPTA of the
    // working line.
    EdCompteCompta->SetListSource(Debours ? &MdFactures->DsCompteComptaVenteDebours : &MdFactures->DsCompteComptaVente);
}

void TFrmAjoutLigFact_TVA::PreparerTVA()
{
    TMdFactures& md = *MdFactures;
    const auto entete = [&md](const char* nom) { return md.TblFactures.FieldByName(QString::fromLatin1(nom)).AsString(); };
    // The VAT code is open to choice only when VAT applies at the document's date and the document
    // is neither AUTO_LIQUIDATION nor DF_DEBOURS. One of these flags at T is enough to lock the
    // list and its label.
    const bool tvaLibre = md.AssujettiALaDate() && entete("AUTO_LIQUIDATION") != QLatin1String("T") && entete("DF_DEBOURS") != QLatin1String("T");
    EdTVA->setEnabled(tvaLibre);
    findChild<QLabel*>(QStringLiteral("LblTVA"))->setEnabled(tvaLibre);
    const bool ttc = md.SaisieTTC();
    LblPU->setText(ttc ? QStringLiteral("Prix unitaire TTC*") : QStringLiteral("Prix unitaire HT*"));
    LblTotalBrut->setText(ttc ? QStringLiteral("Total TTC Remisé") : QStringLiteral("Total HT Remisé"));
    // The base constructor bound both price editors to ART_PU. They must follow the entry mode,
    // because the save reads and writes the price in that same field: ART_PU with tax, ART_PU_HT
    // without.
    LierPrix(ttc ? QStringLiteral("ART_PU") : QStringLiteral("ART_PU_HT"));
    EdMontantLigne->SetDataField(ttc ? QStringLiteral("DF_MNT_LIG") : QStringLiteral("DF_MNT_LIG_HT"));
    md.QrTVA.Close();
    md.QrTVA.Open();
    md.FiltreCompteComptaVente();
}

bool TFrmAjoutLigFact_TVA::ChoisirArticle(TArticleChoisi& Choix)
{
    return SelectArticle_TVA(0, Choix);
}
