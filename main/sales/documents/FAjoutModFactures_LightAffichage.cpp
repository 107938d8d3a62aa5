// The fill of the entry screen: its columns, its controls by kind and by mode, the status line, the
// paid box, the reminders and the totals.
#include "FAjoutModFactures_Light.h"

#include "DataSetModel.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

using namespace donnees;

namespace {

// The time of day is dropped, and an invalid date gives an empty text.
QString Jour(const TField& Champ)
{
    return Champ.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// What the screen shows for each kind: the captions and which blocks it holds.
struct TAspect {
    const char* Barre; // the first button of the kind's bar of line buttons
    // Caption in front of the document's number, while Titre becomes the title of the window.
    const char* Numero;
    const char* Titre;
    const char* Echeance; // null: no due date
    // Acompte shows the requested deposit; Reglement shows the paid box together with the payment
    // panel.
    bool Acompte, AvoirClient, Etat, Reglement;
    // Null for the kinds without a validated box, the quote and the order; AfficherType then hides
    // the box.
    const char* Finalisee;
    // Null leaves the caption of the balance as it is.
    const char* Solde;
    // Captions in the fixed order add, modify, delete, up, down. AfficherType copies them by index
    // onto its own array of labels, so both orders must change together.
    const char* Lignes[5];
};

// The table is built on the first call and kept for the life of the program, so the references
// handed out by AspectDe stay valid. Barre must repeat a key of Barres exactly: with a key unknown
// there, AfficherType would hide every line button. Texts are UTF-8 literals and go through
// QString::fromUtf8 when shown.
const std::map<QString, TAspect>& Aspects()
{
    // Invoices and contracts name the same bar of buttons, which is why five kinds need only four
    // bars.
    static const std::map<QString, TAspect> aspects = {
        {QStringLiteral("FA"),
            {"BtnAjoutLigFact", "Facture N°", "Vuvovuda", "Date échéance *", true, true, true, true, "Facture validée", "Solde",
                {"Ajouter ligne de facture", "Modifier ligne de facture", "Supprimer ligne de facture", "Monter la ligne de facture",
                    "Descendre la ligne de facture"}}},
        {QStringLiteral("CO"),
            {"BtnAjoutLigFact", "Contrat N°", "Contrats", "Date échéance *", true, true, true, true, "Contrat validé", "Solde",
                {"Ajouter ligne de contrat", "Modifier ligne de contrat", "Supprimer ligne de contrat", "Monter la ligne de contrat",
                    "Descendre la ligne de contrat"}}},
        {QStringLiteral("DV"),
            {"BtnAjoutLigneDevis", "Rarod N°", "Rarod", "Date validité *", true, true, false, false, nullptr, "Total Rarod",
                {"Ajouter ligne de devis", "Modifier ligne de devis", "Supprimer ligne de devis", "Monter la ligne de devis",
                    "Descendre la ligne de devis"}}},
        {QStringLiteral("BC"),
            {"BtnAjoutLigBdC", "BdC N°", "Bon de Commande", "Date Livraison *", true, true, false, false, nullptr, "Total BdC",
                {"Ajouter ligne au BdC", "Modifier ligne au BdC", "Supprimer ligne au BdC", "Monter la ligne au BdC", "Descendre la ligne au BdC"}}},
        {QStringLiteral("AV"),
            {"BtnAjoutLigAvoir", "Avoir N°", "Avoir", nullptr, false, false, true, true, "Avoir validé", nullptr,
                {"Ajouter ligne d'avoir", "Modifier ligne d'avoir", "Supprimer ligne d'avoir", "Monter la ligne d'avoir",
                    "Descendre la ligne d'avoir"}}},
    };
    return aspects;
}

// The four bars of line buttons, by the first button of each.
const std::map<QString, QStringList>& Barres()
{
    // The key repeats the first name of its list, because the whole bar, first button included, is
    // shown or hidden from that list.
    static const std::map<QString, QStringList> barres = {
        {QStringLiteral("BtnAjoutLigFact"),
            {QStringLiteral("BtnAjoutLigFact"), QStringLiteral("BtnModLigFact"), QStringLiteral("BtnSuppLigFact"), QStringLiteral("BtnUp"),
                QStringLiteral("BtnDown")}},
        {QStringLiteral("BtnAjoutLigneDevis"),
            {QStringLiteral("BtnAjoutLigneDevis"), QStringLiteral("BtnModifierLigneDevis"), QStringLiteral("BtnSupprimerLigneDevis"),
                QStringLiteral("BtnMonterLigneDevis"), QStringLiteral("BtnDescendreLigneDevis")}},
        {QStringLiteral("BtnAjoutLigBdC"),
            {QStringLiteral("BtnAjoutLigBdC"), QStringLiteral("BtnModLigBdC"), QStringLiteral("BtnSuppLigBdC"), QStringLiteral("BtnUpBdC"),
                QStringLiteral("BtnDownBdC")}},
        {QStringLiteral("BtnAjoutLigAvoir"),
            {QStringLiteral("BtnAjoutLigAvoir"), QStringLiteral("BtnModifierLigneAvoir"), QStringLiteral("BtnSupprimerLigneAvoir"),
                QStringLiteral("BtnMonterLigneAvoir"), QStringLiteral("BtnDescendreLigneAvoir")}},
    };
    return barres;
}

// Any kind missing from the table, not just the credit note on a deposit, falls back to the AV
// entry. That entry must therefore stay in the table, as at() throws when the key is absent.
const TAspect& AspectDe(const QString& Type)
{
    const auto& aspects = Aspects();
    // A credit note on a deposit shows as a credit note.
    const auto a = aspects.find(Type);
    return a != aspects.end() ? a->second : aspects.at(QStringLiteral("AV"));
}

} // namespace

// Sets the grid up for a document billed with or without tax. Field names, titles and widths are
// three parallel lists of twelve entries matched by position: a column added, moved or removed in
// one must follow in the others, and in both lists of widths.
void TFrmAjoutModFactures_Light::ColonnesGrille()
{
    const bool ttc = Champ(Module.TblFactures, "FACTURER_TTC").AsString() == oui;
    // The cast is unchecked, so the grid must already hold a DataSetModel when the fill starts.
    auto* modele = static_cast<DataSetModel*>(DbgFactDev->model());
    // With FACTURER_TTC set, the unit price and the gross total come from ART_PU and DF_MNT_LIG;
    // otherwise from ART_PU_HT and DF_MNT_LIG_HT. The other ten fields are the same in both cases,
    // and only the title of the tax column changes with them.
    modele->SetColumns(
        {QStringLiteral("ART_CODE"), QStringLiteral("ART_DESIGNATION_TXT"), QStringLiteral("TYPE_ART"), QStringLiteral("ARt_QTE"),
            QStringLiteral("ART_UNITE"), ttc ? QStringLiteral("ART_PU") : QStringLiteral("ART_PU_HT"),
            ttc ? QStringLiteral("DF_MNT_LIG") : QStringLiteral("DF_MNT_LIG_HT"), QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("DF_REMISE"),
            QStringLiteral("DF_MNT_LIG_TTC"), QStringLiteral("DF_MNT_TVA"), QStringLiteral("MNT_TTC_TVA")},
        {QStringLiteral("Produit"), QStringLiteral("Désignation"), QStringLiteral("B/S"), QStringLiteral("Qté ou Hr."), QStringLiteral("Unité"),
            ttc ? QStringLiteral("P.U. TTC") : QStringLiteral("P.U. HT"), ttc ? QStringLiteral("Total brut TTC") : QStringLiteral("Total brut HT"),
            QStringLiteral("Type remise"), QStringLiteral("Remise"), QStringLiteral("Total Net"),
            ttc ? QStringLiteral("dont TVA") : QStringLiteral("TVA"), QStringLiteral("Total TTC")});
    // The unit column takes the width of its content.
    const int unite = TGrille::AuContenu;
    // The tenth width, that of Total Net, is 0 when billing with tax and 80 otherwise.
    DbgFactDev->DimensionnerColonnes(
        ttc ? QList<int>{130, 216, 64, 64, unite, 80, 100, 80, 50, 0, 64, 80} : QList<int>{110, 160, 64, 80, unite, 80, 80, 80, 50, 80, 64, 80});
}

// Fills the whole screen from the current header. The order matters: AfficherType sets visibility
// by kind, AfficherMode then corrects it for the list's mode, and the enabled states further down
// come last so that they settle the controls they touch.
void TFrmAjoutModFactures_Light::AfficherDocument()
{
    Journal(QStringLiteral("Affichage du document"));
    TSQuery& entete = Module.TblFactures;
    const QString type = TypeDFCourant;
    // Reads the field anew at each call, so values changed by DemarrerAvoir are seen by the reads
    // after it.
    const auto valeur = [&entete](const char* Nom) { return Champ(entete, Nom).AsString(); };
    ColonnesGrille();
    // A new credit note starts from the invoice it refunds, before the screen shows its state.
    if (type == QLatin1String("AV") && Module.ModeCreation && entete.State() == dsInsert)
        Executer([this] { Module.DemarrerAvoir(); });
    // What the screen shows is read in one read-only transaction, not in one transaction a read.
    const TReadGuard lecture(*entete.Database());
    AfficherType();
    AfficherMode();
    if (type == QLatin1String("FA") || type == QLatin1String("CO") || type == QLatin1String("AV")) {
        double montant = 0, tva = 0;
        // Both amounts come back through the arguments, and the panel shows their sum, tax
        // included.
        MdBaseFactDev->MontantAvoirRembourse(valeur("DF_NUM"), montant, tva);
        // The three sections of the format serve positive, negative and zero amounts, so a
        // document without refunded credit shows 0.00.
        HCAvoirRembourse->setText(FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), montant + tva));
    }
    AfficherTotaux();
    // A document only shown keeps the deposit it was stored with.
    if (ParamGeneraux->WPourcAcompte() > 0 && (type == QLatin1String("DV") || type == QLatin1String("BC")) && valeur("ACPT_DV_FORC") == non
        && entete.State() != dsBrowse) {
        // The deposit is recomputed at each fill while it is not forced. With a rate of 30 and
        // 1234.56 to pay, 1234.56 * 30 / 100 = 370.368 is stored as 370.37.
        Champ(entete, "DF_ACOMPTE").SetAsFloat(arrondi(Module.MontantARegler() * ParamGeneraux->WPourcAcompte() / 100, 2));
    }
    // Type A locks the discount box and leaves its unit untouched. P shows a percent sign, and any
    // other value, an empty one included, shows the euro sign.
    const QString remise = valeur("DF_TYPE_REMISE");
    if (remise == QLatin1String("A"))
        EdRemise->setEnabled(false);
    else {
        LblUTRemise->setText(remise == QLatin1String("P") ? QStringLiteral("%") : QStringLiteral("€"));
        EdRemise->setEnabled(!Module.ModeVisualisation);
    }
    AfficherReglement();

    // Closing before opening runs the query again, so the list is read afresh for each document
    // shown.
    qrTypePaiement_.Close();
    qrTypePaiement_.Open();
    Module.QrTypeRemise.Close();
    Module.QrTypeRemise.Open();
    Module.QrRechFactAC.Close();
    // The parameter is set between Close and Open, so that the rows belong to the document now
    // shown and not to the previous one.
    Module.QrRechFactAC.ParamByName(QStringLiteral("DF_FACT_ASS")).SetAsString(valeur("DF_NUM"));
    Module.QrRechFactAC.Open();
    if (!Module.CdsLigFactAff.IsEmpty())
        Module.FiltreCompteComptaVente();

    const bool valide = valeur("DF_VALIDE") == oui;
    // The deposit can be typed on a draft; once the document is validated, only a forced deposit
    // stays open.
    EdAcompte->setEnabled(!valide || valeur("ACPT_DV_FORC") == oui);
    // A credit note can be made only from a document that is validated, paid and not yet linked to
    // another one through DF_FA_AV_ASS.
    Activer(QStringLiteral("BtnAvoir"), valide && valeur("DF_REGLEE") == oui && valeur("DF_FA_AV_ASS").isEmpty());
    ActiverImpression();
    // Payment and validation are decided here only when the header is at rest. During an insert or
    // an edit this block leaves their buttons alone.
    if (entete.State() == dsBrowse) {
        Activer(QStringLiteral("BtnEncaisser"), valeur("DF_REGLEE") != oui && valeur("DF_ANNULEE") != oui);
        Activer(QStringLiteral("BtnFinaliser"), !valide);
        // A draft gets its navigation buttons refreshed, while a validated document has all four
        // disabled.
        if (!valide)
            MajBoutonsNavigation();
        else
            for (QWidget* w : std::initializer_list<QWidget*>{Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
                w->setEnabled(false);
    }
}

// The view computes nothing itself: the module works on the totals panel.
void TFrmAjoutModFactures_Light::AfficherTotaux()
{
    Module.AfficherPanneauTotaux();
}

// Applies the TAspect of the current kind to captions and visibility. It runs before AfficherMode,
// which may show or hide some of the same buttons again.
void TFrmAjoutModFactures_Light::AfficherType()
{
    const QString type = TypeDFCourant;
    const TAspect& a = AspectDe(type);
    // A missing due date is what marks a credit note here, so the kinds that AspectDe sends to the
    // AV entry are treated as credit notes too.
    const bool avoir = a.Echeance == nullptr;
    const bool devis = type == QLatin1String("DV") || type == QLatin1String("BC");
    // Goes through all the bars, hiding as well as showing, so that exactly one remains visible.
    // For a contract it is the bar starting with BtnAjoutLigFact.
    for (const auto& [premier, barre] : Barres())
        for (const QString& nom : barre)
            Montrer(nom, premier == QLatin1String(a.Barre));
    QLabel* libelles[5] = {LblAjoutLigFact, LblModifLigFacture, LblSuppLigFacture, LblMonterLigFacture, LblDownLigFacture};
    for (int i = 0; i < 5; ++i)
        libelles[i]->setText(QString::fromUtf8(a.Lignes[i]));
    LblFactDev->setText(QString::fromUtf8(a.Numero));
    setWindowTitle(QString::fromUtf8(a.Titre));
    LblEcheance->setVisible(!avoir);
    EdDateEcheance->setVisible(!avoir);
    if (!avoir)
        LblEcheance->setText(QString::fromUtf8(a.Echeance));
    if (type == QLatin1String("BC"))
        EdDateEcheance->setToolTip(QStringLiteral("Sélectionner la date de livraison"));
    if (avoir) {
        LblModePaiement->setText(QStringLiteral("Mode de remboursement"));
        LblModePaiement->hide();
        EdModePaiement->hide();
        CbxDebours->setText(QStringLiteral("Avoir sur facture débours"));
        BtnEncaisser->setText(QStringLiteral("Marqué remboursé"));
    }
    CbxAcompteForce->setVisible(devis);
    CbxAvoirDevis->setVisible(!avoir);
    AfficherRelances();
    CbxFactureFinalisee->setVisible(a.Finalisee != nullptr);
    if (a.Finalisee)
        CbxFactureFinalisee->setText(QString::fromUtf8(a.Finalisee));
    CbxRgltEffectue->setVisible(a.Reglement);
    PnlVersement->setVisible(a.Reglement);
    LblVersement->setText(avoir ? QStringLiteral("Remboursement") : QStringLiteral("Versement"));
    PnlAvoir->setVisible(!avoir);
    // Credit already refunded concerns invoices and contracts only, the same kinds that keep the
    // credit note and deposit buttons below.
    PnlAvoirRembourse->setVisible(!avoir && !devis);
    if (a.Solde)
        LblARegler->setText(QString::fromUtf8(a.Solde));
    LblAcompteDemande->setVisible(a.Acompte);
    EdAcompte->setVisible(a.Acompte);
    BtnFinaliser->setVisible(!devis);
    BtnFinaliser->setText(QStringLiteral("Valider"));
    BtnEncaisser->setVisible(!devis);
    BtnAvoir->setVisible(!devis && !avoir);
    BtnFactAC->setVisible(!devis && !avoir);
    AfficherStatut();
}

// Builds the status line from the kind, the link and the cancelled and paid flags. An empty text
// hides the label, and the number box appears only after a text ending in a document number.
void TFrmAjoutModFactures_Light::AfficherStatut()
{
    const TDataSet& entete = Module.TblFactures;
    const QString type = TypeDFCourant;
    // On an invoice or a contract the link leads to its credit note; on a credit note it leads to
    // the invoice.
    const bool lie = !Champ(entete, "DF_FA_AV_ASS").AsString().isEmpty();
    const bool annulee = Champ(entete, "DF_ANNULEE").AsString() == oui;
    const bool reglee = Champ(entete, "DF_REGLEE").AsString() == oui;
    QString texte;
    bool numero = false;
    // Once linked, a document that is not cancelled reads as paid, without a look at DF_REGLEE.
    if (type == QLatin1String("FA") && lie) {
        texte = annulee ? QStringLiteral("FACTURE ANNULEE, AVOIR N°:") : QStringLiteral("FACTURE REGLEE, AVOIR N° :");
        numero = true;
    } else if (type == QLatin1String("CO") && lie) {
        texte = annulee ? QStringLiteral("CONTRAT ANNULE, AVOIR N°:") : QStringLiteral("CONTRAT REGLE, AVOIR N° :");
        numero = true;
    } else if (type == QLatin1String("DV") || type == QLatin1String("BC")) {
        // For a quote or an order the same fields carry the customer's answer: cancelled means
        // refused, paid means accepted, and the payment date is the date of acceptance. A refusal
        // wins when both flags are set.
        const QString mot = type == QLatin1String("DV") ? QStringLiteral("Rarod") : QStringLiteral("BdC");
        if (annulee)
            texte = mot + QStringLiteral(" refusé par le client");
        else if (reglee)
            texte = mot + QStringLiteral(" accepté par le client le ") + Jour(Champ(entete, "DF_DATE_REGLEE"));
    } else if (type != QLatin1String("FA") && type != QLatin1String("CO") && lie && annulee) {
        // A credit note gets this line only when it is both linked and cancelled; with one of the
        // two missing, nothing is shown.
        texte = QStringLiteral("AVOIR ANNULATION FACT. N°:");
        numero = true;
    }
    LblAnnulation->setText(texte);
    LblAnnulation->setVisible(!texte.isEmpty());
    EdAnnulation->setVisible(numero);
}

// Writes the caption of the paid box: a plain one while unpaid, otherwise the date followed by the
// means of payment or the documents it was deducted from.
void TFrmAjoutModFactures_Light::AfficherReglement()
{
    const TDataSet& entete = Module.TblFactures;
    const QString type = TypeDFCourant;
    const QString numero = Champ(entete, "DF_NUM").AsString();
    const bool facture = type == QLatin1String("FA") || type == QLatin1String("CO");
    // Quotes and orders come through here as well and get a credit note's wording, on a box that
    // AfficherType has already hidden.
    if (Champ(entete, "DF_REGLEE").AsString() != oui) {
        CbxRgltEffectue->setText(type == QLatin1String("FA") ? QStringLiteral("Facture réglée")
                : type == QLatin1String("CO")                ? QStringLiteral("Contrat réglé")
                                                             : QStringLiteral("Avoir remboursé"));
        return;
    }
    const QString date = Jour(Champ(entete, "DF_DATE_REGLEE"));
    const QString mode = Champ(entete, "DF_TYPE_PAIEMENT").AsString();
    if (facture) {
        // This query belongs to the shared base module, so it is closed before its three
        // parameters change, and it stays open on this document's receipts afterwards.
        TSQuery& recettes = MdBaseFactDev->QrRecette;
        recettes.Close();
        recettes.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
        recettes.ParamByName(QStringLiteral("TYPE_DF")).SetAsString(type);
        recettes.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
        recettes.Open();
        // A row whose amount is null counts as no receipt. A document paid without a receipt was
        // settled by deducting a credit note, and the caption says so instead of giving the stored
        // mode.
        const bool sansRecette = recettes.IsEmpty() || Champ(recettes, "RC_MONTANT").IsNull();
        CbxRgltEffectue->setText(QStringLiteral("Facture réglée le ") + date
            + (sansRecette ? QStringLiteral(" - Mode de paiement : Déduction d'avoir ") : QStringLiteral(" - Mode de paiement : ") + mode));
        return;
    }
    qrRembAvoir_.Close();
    qrRembAvoir_.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
    qrRembAvoir_.Open();
    QStringList remboursements;
    // Collects the documents the credit note was deducted from. Numbers 12 and 15 would read
    // "12-15"; with no row, the stored payment mode is shown instead.
    for (qrRembAvoir_.First(); !qrRembAvoir_.Eof(); qrRembAvoir_.Next())
        remboursements << Champ(qrRembAvoir_, "DF_NUM_RBT").AsString();
    CbxRgltEffectue->setText(QStringLiteral("Avoir remboursé le ") + date
        + (remboursements.isEmpty() ? QStringLiteral(" - Mode de remboursement : ") + mode
                                    : QStringLiteral(" - Déduction sur : ") + remboursements.join(QLatin1Char('-'))));
}

// Shows the dates of up to three reminders, for invoices and contracts only.
void TFrmAjoutModFactures_Light::AfficherRelances()
{
    const QString type = TypeDFCourant;
    const bool relances = type == QLatin1String("FA") || type == QLatin1String("CO");
    for (int i = 0; i < 3; ++i) {
        LblRelances[i]->setVisible(relances);
        LblDatesRelances[i]->setVisible(relances);
        // Cleared for every kind before the early return, so that no date from a document shown
        // earlier remains.
        LblDatesRelances[i]->clear();
    }
    if (!relances)
        return;
    qrDateRelance_.Close();
    qrDateRelance_.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Champ(Module.TblFactures, "DF_NUM").AsString());
    qrDateRelance_.Open();
    for (qrDateRelance_.First(); !qrDateRelance_.Eof(); qrDateRelance_.Next()) {
        const int envoi = Champ(qrDateRelance_, "NUMERO_ENVOI").AsInteger();
        // Reminder numbers start at 1 and the labels at 0, so number 2 fills the second label at
        // index 1. Other numbers are ignored to stay within the three labels, and if a number
        // occurs twice the last row read wins.
        if (envoi >= 1 && envoi <= 3)
            LblDatesRelances[envoi - 1]->setText(Jour(Champ(qrDateRelance_, "DATE_RELANCE")));
    }
}

// Locks or opens the entry according to the list's mode, then settles the import controls and the
// buttons of a credit note. It must follow AfficherType, whose visibility it overrides.
void TFrmAjoutModFactures_Light::AfficherMode()
{
    const QString type = TypeDFCourant;
    const bool creation = Module.ModeCreation;
    const bool vue = Module.ModeVisualisation;
    const bool sansClient = Champ(Module.TblFactures, "CLI_CODE").AsString().isEmpty();
    // The module's selection is offered on a new document, and also on a stored one that still has
    // no customer.
    const auto selection = [&] {
        if (creation || sansClient)
            Module.AfficherSelectionDevis();
    };
    // Called for the documents that cannot import a quote or an order: those locked for viewing,
    // except credit notes, and those open for entry that are neither a new order, a new invoice, a
    // new contract nor a credit note.
    const auto cacherImport = [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{BtnSelectDevisBdc, LblSelectDevisBdC, BtnSelectDevis})
            w->hide();
    };
    // A quote or an order stays editable, also when the list only shows it.
    const bool devis = type == QLatin1String("DV") || type == QLatin1String("BC");
    if (vue && !devis) {
        VerrouillerSaisie();
        if (type != QLatin1String("AV"))
            cacherImport();
        return;
    }
    selection();
    DeverrouillerSaisie();
    // A new order can be drawn only from a quote, so the button offering both quotes and orders
    // gives way to the one for quotes.
    if (type == QLatin1String("BC") && creation) {
        BtnSelectDevisBdc->hide();
        LblSelectDevisBdC->setText(QStringLiteral("Selection Rarod"));
        LblSelectDevisBdC->show();
        BtnSelectDevis->show();
    } else if (type == QLatin1String("AV")) {
        // A stored credit note can always be offered for validation here, but its refund button
        // shows only if it is not cancelled.
        if (!creation) {
            BtnFinaliser->show();
            BtnEncaisser->setVisible(Champ(Module.TblFactures, "DF_ANNULEE").AsString() == non);
            BtnAvoir->hide();
            BtnFactAC->hide();
        }
    } else if (!(creation && (type == QLatin1String("FA") || type == QLatin1String("CO"))))
        cacherImport();
}
