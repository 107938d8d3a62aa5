// The lines of the open document: the working sets of its lines, interventions and new contact,
// the lookups of a line, and the rules a line follows while it is entered, posted and deleted.

#include "MFactures.h"

#include "CalculsDocument.h"
#include "Designation.h"
#include "ClientOutils.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>

using namespace donnees;

namespace {

// The comparison is exact and case-sensitive, so "fa" does not match "FA", and an empty list gives
// false.
bool Parmi(const QString& Valeur, std::initializer_list<const char*> Valeurs)
{
    return std::any_of(Valeurs.begin(), Valeurs.end(), [&Valeur](const char* v) { return Valeur == QLatin1String(v); });
}

// Amounts for the messages. The trim drops blanks the grouped pattern may leave at the ends, so
// that the figure sits right against the € sign that MessageRemiseExcessive puts after it.
QString Montant(double Valeur)
{
    return FormatFloat(QStringLiteral("### ##0.00"), Valeur).trimmed();
}

// The sales template: the accounts of a VAT code for sale, narrowed in the slot to goods or services.
const QString ModeleComptesVente = QStringLiteral("Select NUMERO, NOM_A_AFFICHER From PLAN_COMPTABLE "
                                                  "Where TYPE_COMPTE_DETAILLE = 'Vente de produits' And TAUX_TVA =:TAUX_TVA%1 Order By NUMERO");

// The controls of each line action on the entry screen: its action, the button of each kind's bar
// (invoices and contracts, quotes, orders, credit notes) and its label.
const std::array<const char*, 6> CommandesMonter
    = {"ActMonter", "BtnUp", "BtnMonterLigneDevis", "BtnUpBdC", "BtnMonterLigneAvoir", "LblMonterLigFacture"};
// As for the other commands, the six names are switched together whatever the kind of the open
// document. A control added to a command goes in its array, and the size 6 is repeated in the type
// of the five arrays and in the parameter of Activer, so it changes everywhere at once.
const std::array<const char*, 6> CommandesDescendre
    = {"ActDescendre", "BtnDown", "BtnDescendreLigneDevis", "BtnDownBdC", "BtnDescendreLigneAvoir", "LblDownLigFacture"};
const std::array<const char*, 6> CommandesCreer
    = {"ActCreer", "BtnAjoutLigFact", "BtnAjoutLigneDevis", "BtnAjoutLigBdC", "BtnAjoutLigAvoir", "LblAjoutLigFact"};
const std::array<const char*, 6> CommandesModifier
    = {"ActModifier", "BtnModLigFact", "BtnModifierLigneDevis", "BtnModLigBdC", "BtnModifierLigneAvoir", "LblModifLigFacture"};
const std::array<const char*, 6> CommandesSupprimer
    = {"ActSupprimer", "BtnSuppLigFact", "BtnSupprimerLigneDevis", "BtnSuppLigBdC", "BtnSupprimerLigneAvoir", "LblSuppLigFacture"};

void Activer(TVueControles& Vue, const std::array<const char*, 6>& Controles, bool Actif)
{
    for (const char* nom : Controles)
        Vue.Activer(QString::fromLatin1(nom), Actif);
}

// The personal-services period and worker of a monthly-billed line, on the line dialog.
void MontrerPeriode(TVueLigneFacture& Vue, bool Mensuelle)
{
    // The period controls and the workers button exclude each other: a monthly line shows its two
    // dates and its worker, and another line shows the button instead.
    for (const char* nom : {"LblPeriodeFacturation", "EdDateDebutPerFact", "LblPeriodeAu", "EdDateFinPerFact", "LblIntervenant", "EdIntervenant"})
        Vue.Montrer(QString::fromLatin1(nom), Mensuelle);
    Vue.Montrer(QStringLiteral("BtnIntervenants"), !Mensuelle);
}

// Refuses a change or the post of the working line: the message (none when it was shown
// already), the focus on the control of the open line dialog, the silent abort.
[[noreturn]] void RefusLigne(TVueLigneFacture* Vue, const QString& Message, const QString& Controle)
{
    // The message comes first and the focus next because Abort does not return. Callers rely on
    // this: the code after a call to RefusLigne runs only when the check has passed, and needs no
    // else branch.
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (Vue)
        Vue->Focaliser(Controle);
    Abort();
}

// Base is the wording that follows the gross amount, "TTC." or "H.T.", and Conclusion the closing
// sentence. The four texts go in by a single call of arg, so a percent sign inside one of them is
// not taken for a place marker.
QString MessageRemiseExcessive(double Remise, double Brut, const QString& Base, const QString& Conclusion)
{
    return QStringLiteral("En appliquant une remise d'un montant de %1€ pour un montant brut %2 de %3€, le montant de la ligne de facture serait "
                          "négatif. %4")
        .arg(Montant(Remise), Base, Montant(Brut), Conclusion);
}

// The gross amount of a line in the document's entry mode.
double MontantBrut(const TMdFactures& md, const TDataSet& Ligne)
{
    // Quantity times unit price, before discount and without rounding: 3 at 20 gives 60. The price
    // read is the one the user types in this mode, so that a typed discount is compared with an
    // amount on the same basis.
    return Champ(Ligne, "ARt_QTE").AsFloat() * Champ(Ligne, md.SaisieTTC() ? "ART_PU" : "ART_PU_HT").AsFloat();
}

// Leaves QrArticle open on the article, and callers read its columns from there after a true. The
// query is shared by the module: a later call replaces the article the earlier one had read. The
// result is false when no row has this code.
bool LireArticle(TMdFactures& md, const QString& Code)
{
    md.QrArticle.Close();
    md.QrArticle.ParamByName(QStringLiteral("Art_code")).SetAsString(Code);
    md.QrArticle.Open();
    return !md.QrArticle.IsEmpty();
}

// Runs the procedure for one VAT code and hands back that same procedure, whose outputs are then
// read by name through Sortie. As there is a single one in the module, its outputs are those of
// the latest run.
TStoredProc& ComptesTVA(TMdFactures& md, const QString& CodeTVA)
{
    return ExecuterProcedure(md.SpRecTauxTVA, {{"DF_TYPE_TVA", CodeTVA}});
}

QString Sortie(TStoredProc& Procedure, const char* Nom)
{
    return Procedure.ParamByName(QString::fromLatin1(Nom)).AsString();
}

// A line changed makes the document changed, so that closing the entry screen asks to save it; a
// document only shown stays as it is. The fill of the working set switches this off.
void DocumentModifie(TMdFactures& md)
{
    // The header goes into edit only from browse: one already being edited or inserted is left
    // alone, which lets the insert, edit and post events of a line call this one after another. An
    // empty header has no row to edit.
    TSQuery& entete = md.TblFactures;
    if (!md.ModeVisualisation && entete.State() == dsBrowse && !entete.IsEmpty())
        entete.Edit();
}

bool LigneServicesPersonne(const TDataSet& Ligne)
{
    return Champ(Ligne, "SERV_PERS").AsString() == oui;
}

// The period of a monthly-billed personal-services line is written in its designation when the
// company and the line's article ask for it.
bool DesignationAvecPeriode(const TDataSet& Ligne)
{
    // The company setting comes first and is enough to rule the period out; the flag of the line,
    // copied from its article by ArticleChoisi, is read after it.
    return Entreprise->WSpDescriptionSAP() && Champ(Ligne, "DESCRIPTION_SAP").AsString() == oui;
}

// The sales account of the VAT code for the kind of the article read: services, finished
// products (TYPE_BIENS 0) or goods for resale (1); none for goods of no known kind.
QString CompteVenteArticle(TMdFactures& md, const QString& CodeTVA)
{
    // The type stays empty when neither test below gives a kind, and the account lookup is then
    // skipped.
    QString type;
    if (Champ(md.QrArticle, "TYPE_ART").AsString() == QLatin1String("Services")) {
        type = QStringLiteral("S");
    } else if (const TField& biens = Champ(md.QrArticle, "TYPE_BIENS"); !biens.IsNull() && (biens.AsInteger() == 0 || biens.AsInteger() == 1)) {
        // The null test above comes before the two values, so that a null TYPE_BIENS gives no
        // kind, whatever number it would read as.
        type = biens.AsInteger() == 0 ? QStringLiteral("P") : QStringLiteral("M");
    }
    QString compte;
    // The lookup gives its answer through its last argument; without a kind the caller gets an
    // empty account.
    if (!type.isEmpty())
        MdBaseFactDev->RechCompteArticleTVA(CodeTVA, type, compte);
    return compte;
}

// The rule of ART_CODE: it reads the article and its tariffs, then fills the line from them.
// Several of the fields it writes have rules of their own (prices, tariff, article type, discount
// type, VAT code), which run during the writes and change further fields. The order below
// therefore matters: what must win is written last.
void ArticleChoisi(TMdFactures& md, TField& Sender)
{
    const QString code = Sender.AsString();
    // A new line is given an empty code by CdsLigFactAffNewRecord; it must pass here without being
    // refused as an unknown article.
    if (code.isEmpty())
        return;
    TDataSet& ligne = Sender.DataSet();
    TVueLigneFacture* vue = md.VueLigne;
    const auto champ = [&ligne](const char* nom) -> TField& { return Champ(ligne, nom); };
    const auto article = [&md](const char* nom) -> TField& { return Champ(md.QrArticle, nom); };

    // The refusal does not return, so from here on QrArticle stands on the article chosen.
    if (!LireArticle(md, code))
        RefusLigne(vue, QStringLiteral("Cette référence n'existe dans la liste des articles/prestations"), QStringLiteral("EdArtCode"));
    if (article("ACTIF").AsString() == non && !MessageDlgInfoAsk(QStringLiteral("Cet article a été rendu inactif, confirmez-vous votre saisie ?")))
        return;
    if (champ("TAR_ID").AsInteger() > 0 && vue)
        vue->Activer(QStringLiteral("EdArtTarif"), false);
    champ("ART_DESIGNATION").SetAsString(article("ART_DESIGNATION").AsString());

    // The line takes the article's only tariff, or its default one among several; several without
    // a default leave the prices to the user.
    TSQuery& tarifs = md.QrArtTarif;
    // The query is closed before its parameter changes, so that the tariffs read are those of the
    // new code and not of the article chosen before.
    tarifs.Close();
    tarifs.ParamByName(QStringLiteral("ART_CODE")).SetAsString(code);
    tarifs.Open();
    if (vue)
        vue->Activer(QStringLiteral("EdArtTarif"), true);
    // With a single tariff the query already stands on it. With several, Locate does two things at
    // once: it tells whether a default exists and moves the query onto it, so that the reads below
    // take that row.
    if (tarifs.RecordCount() < 2 || tarifs.Locate(QStringLiteral("ART_TAR_DEFAUT"), oui)) {
        const int decimales = ParamGeneraux->WParamGeneAppli3Dec() ? 3 : 2;
        // Writing the two prices runs PrixChange twice: the line amount net of VAT is right only
        // after the second. TAR_ID then runs TarifChoisi, which finds the same row and writes the
        // same prices. With three decimals 12.3456 gives 12.346, with two 12.35.
        champ("ART_PU").SetAsFloat(arrondi(Champ(tarifs, "MNT_TTC").AsFloat(), decimales));
        champ("ART_PU_HT").SetAsFloat(arrondi(Champ(tarifs, "ART_PRIX_BRUT").AsFloat(), decimales));
        champ("TAR_ID").SetAsInteger(Champ(tarifs, "ART_TAR_ID").AsInteger());
        champ("APPLIQUER_FORFAIT").SetAsString(Champ(tarifs, "APPLIQUER_FORFAIT").AsString());
        champ("ART_PRIX_FORFAIT").SetAsFloat(Champ(tarifs, "ART_PRIX_FORFAIT").AsFloat());
    }

    // This write runs TypeArticleChange, which sets COMPTE_TVA from the VAT code the line has at
    // this moment. That account is provisional: it is set again further down, once the VAT code of
    // the chosen article is known.
    champ("TYPE_ART").SetAsString(article("TYPE_ART").AsString());
    champ("ART_UNITE").SetAsString(article("UNITE").AsString());
    champ("ART_LIBCOURT").SetAsString(article("ART_LIBCOURT").AsString());
    champ("CODE_NATURE").SetAsString(article("SAP_CODE_NATURE").AsString());
    champ("CODE_ACTIVITE").SetAsString(article("SAP_CODE_ACTIVITE").AsString());
    champ("SAP_API_TIERS").SetAsString(article("SAP_API_TIERS").AsString());
    champ("CODE_EP").SetAsString(article("ECO_PART").AsString());
    champ("MNT_EP").SetAsFloat(article("MONTANT").AsFloat());

    // A free article comes after the tariff's prices have been copied, so that the zeros win. The
    // discount type goes back to "A", which means no discount, and the MNT_A_ZERO flag later lets
    // CdsLigFactAffBeforePost accept a line without a price.
    const bool offert = Champ(tarifs, "MNT_A_ZERO").AsString() == oui;
    if (offert) {
        champ("MNT_A_ZERO").SetAsString(oui);
        champ("ART_PU").SetAsFloat(0);
        champ("ART_PU_HT").SetAsFloat(0);
        champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    } else {
        champ("MNT_A_ZERO").SetAsString(non);
    }
    if (vue) {
        for (const char* nom : {"EdArtPU", "EdArtPU2", "EdTypeRemise"})
            vue->Activer(QString::fromLatin1(nom), !offert);
        // The discount amount can be typed only when a discount exists: neither on a free line nor
        // on one of type "A", the same condition that TypeRemiseValide applies when the type
        // changes.
        vue->Activer(QStringLiteral("EdMntRemise"), !offert && champ("DF_TYPE_REMISE").AsString() != QLatin1String("A"));
    }

    champ("ART_LIEN_WEB").SetAsString(article("ART_LIEN_WEB").AsString());
    if (vue)
        vue->RafraichirDesignation();

    // A line of a disbursement document ends here with fixed accounts: the VAT code, the
    // personal-services fields and the interventions are not touched. The sales account begins
    // with 467, as do those listed by QrCompteComptaVenteDebours.
    if (md.TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui) {
        champ("COMPTE_TVA").SetAsString(QStringLiteral("00"));
        champ("CODE_COMPTA").SetAsString(QStringLiteral("4670000000"));
        return;
    }

    // The VAT code is "00" for a company not subject to VAT at the document's date, the tariff's
    // code in the ordinary case, and "00" again under reverse charge. Writing it runs
    // FiltreCompteComptaVente, so the list of accounts offered follows the new code.
    if (!md.AssujettiALaDate()) {
        champ("DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
    } else if (md.TblFactures.FieldByName(QStringLiteral("AUTO_LIQUIDATION")).AsString() != oui) {
        champ("DF_TYPE_TVA").SetAsString(Champ(tarifs, "DF_TYPE_TVA").AsString());
    } else {
        // Under reverse charge the customer accounts for the VAT: the line is sold without it.
        champ("DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
        // The price with VAT is brought down to the one without: a line at 100 net and 120 with
        // VAT becomes 100 on both sides, and so do its amounts.
        champ("ART_PU").SetAsFloat(champ("ART_PU_HT").AsFloat());
        champ("DF_MNT_LIG").SetAsFloat(champ("DF_MNT_LIG_HT").AsFloat());
        // An account chosen under the former VAT code may not belong to the list for "00".
        // Emptying it here lets the ordinary branch below fill it from the article, which it does
        // only for an empty account.
        const QString compte = champ("CODE_COMPTA").AsString();
        if (!compte.isEmpty() && !md.CompteVenteOffert(compte))
            champ("CODE_COMPTA").SetAsString({});
    }

    // Run once the VAT code of the line is final, since the outputs read below depend on it and
    // earlier writes have run the same procedure for the former code.
    TStoredProc& comptes = ComptesTVA(md, champ("DF_TYPE_TVA").AsString());
    const bool servicesPersonne = article("SERV_PERS").AsString() == oui;
    // The nature, activity and third-party fields were copied from the article above; an ordinary
    // line must not keep them, nor those left by a personal service chosen before on the same
    // line.
    if (!servicesPersonne) {
        champ("COMPTE_TVA").SetAsString(Sortie(comptes, "WCODETVACOLLDEBIT"));
        champ("SERV_PERS").SetAsString(non);
        champ("CODE_NATURE").SetAsString({});
        champ("CODE_ACTIVITE").SetAsString({});
        champ("SAP_API_TIERS").SetAsString(non);
        champ("DESCRIPTION_SAP").SetAsString(non);
        // A line left without an account would be refused at its post: it takes the article's.
        if (champ("CODE_COMPTA").AsString().isEmpty())
            champ("CODE_COMPTA").SetAsString(CompteVenteArticle(md, champ("DF_TYPE_TVA").AsString()));
    } else {
        // Personal services bear their VAT on payment, hence the receipts account.
        const QString compteTVA = Sortie(comptes, "WCODETVACOLLENCAISS");
        QString compteVente;
        MdBaseFactDev->RechCompteArticleTVA(champ("DF_TYPE_TVA").AsString(), QStringLiteral("S"), compteVente);
        // Unlike the ordinary branch, which keeps an account already present, this one replaces it
        // with the services account of the VAT code, whatever the line held.
        champ("CODE_COMPTA").SetAsString(compteVente);
        champ("COMPTE_TVA").SetAsString(compteTVA);
        champ("SERV_PERS").SetAsString(oui);
        champ("SAP_API_TIERS").SetAsString(article("SAP_API_TIERS").AsString());
        // Units 0 and 1 are billed by the hour and 2 as a fixed price. With another value the line
        // keeps the article's own unit, copied above.
        const int unite = article("UNIT_J_H").AsInteger();
        if (unite == 0 || unite == 1)
            champ("ART_UNITE").SetAsString(QStringLiteral("HR"));
        else if (unite == 2)
            champ("ART_UNITE").SetAsString(QStringLiteral("FORFAIT"));
        // The billing type must be on the line before CreerInterventionLigne is called below,
        // because that method reads it to decide whether the intervention gets dates.
        const bool mensuelle = Entreprise->WSpFacturationMens();
        champ("SP_TYPE_FACTURATION").SetAsString(mensuelle ? QStringLiteral("M") : QStringLiteral("D"));
        if (vue)
            MontrerPeriode(*vue, mensuelle);
        champ("DESCRIPTION_SAP").SetAsString(article("SP_DESCRIPTION_SAP").AsString() == oui ? oui : non);
    }

    if (!Parmi(TypeDFCourant, {"FA", "DV", "BC", "AV"}))
        return;
    // Choosing an article redoes the interventions of the line: a personal service gets a fresh
    // one from the article's worker and unit, and another article has those matching the line
    // removed. The dialog page follows the same choice.
    if (servicesPersonne) {
        md.CreerInterventionLigne(article("INT_CODE").AsString(), article("UNIT_J_H").AsInteger());
        if (vue)
            vue->MontrerPage(QStringLiteral("AdvLigFactSP"));
    } else {
        md.SupprimerInterventionsLigne();
        if (vue)
            vue->MontrerPage(QStringLiteral("AdvLigFact"));
    }
}

// One rule serves both prices and recomputes both amounts, so it does not matter which price was
// written. With quantity 3, price 12 with VAT and 10 without, the amounts are 36 and 30; on a
// disbursement both are 36.
void PrixChange(TMdFactures& md, TField& Sender)
{
    TDataSet& ligne = Sender.DataSet();
    const double quantite = Champ(ligne, "ARt_QTE").AsFloat();
    const double prix = Champ(ligne, "ART_PU").AsFloat();
    // A disbursement is passed on as paid: its price is the one typed, VAT included.
    const bool debours = md.TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui;
    Champ(ligne, "DF_MNT_LIG").SetAsFloat(arrondi(quantite * prix, 2));
    Champ(ligne, "DF_MNT_LIG_HT").SetAsFloat(arrondi(quantite * (debours ? prix : Champ(ligne, "ART_PU_HT").AsFloat()), 2));
}

// Recomputes both amounts from the new quantity, then, for a personal service whose designation
// carries its period, brings the rest of the line in step with it.
void QuantiteChangee(TMdFactures& md, TField& Sender)
{
    Journal(QStringLiteral("Validation QTE"));
    TDataSet& ligne = Sender.DataSet();
    const double quantite = Sender.AsFloat();
    Champ(ligne, "DF_MNT_LIG").SetAsFloat(arrondi(quantite * Champ(ligne, "ART_PU").AsFloat(), 2));
    Champ(ligne, "DF_MNT_LIG_HT").SetAsFloat(arrondi(quantite * Champ(ligne, "ART_PU_HT").AsFloat(), 2));
    if (!LigneServicesPersonne(ligne) || !DesignationAvecPeriode(ligne))
        return;
    // A monthly line has its period text rewritten at once, as the duration shown there comes from
    // the quantity. A line billed the other way goes through the workers button of the dialog, and
    // nothing happens when no dialog is open.
    const QString facturation = Champ(ligne, "SP_TYPE_FACTURATION").AsString();
    if (facturation == QLatin1String("M"))
        md.DesignationPeriodeSAP();
    else if (facturation == QLatin1String("D") && md.VueLigne)
        md.VueLigne->Cliquer(QStringLiteral("BtnIntervenants"));
}

// The rule of the discount type: "A" none, "P" a percentage, "M" an amount. It adapts the amount
// control and its label, and checks an amount against the gross price. Without the entry screen it
// does nothing, so a type set by code then leaves DF_REMISE as it is.
void TypeRemiseValide(TMdFactures& md, TField& Sender)
{
    Journal(QStringLiteral("Valide Type Remise"));
    if (!md.VueSaisie)
        return;
    TDataSet& ligne = Sender.DataSet();
    TVueLigneFacture* vue = md.VueLigne;
    const QString type = Sender.AsString();
    // The line can change without its dialog being open; the display is then skipped and the rest
    // of the rule still applies.
    const auto montrer = [vue](bool Actif, const QString& Libelle) {
        if (!vue)
            return;
        vue->Activer(QStringLiteral("EdMntRemise"), Actif);
        vue->Afficher(QStringLiteral("LblMontantRemise"), Libelle);
    };
    if (type == QLatin1String("A")) {
        montrer(false, QStringLiteral("Montant remise"));
        // The former value is cleared so that it does not come back as a percentage or an amount
        // when the type changes again.
        Champ(ligne, "DF_REMISE").SetAsFloat(0);
    } else if (type == QLatin1String("P")) {
        montrer(true, QStringLiteral("Pourcentage remise"));
    } else if (type == QLatin1String("M")) {
        montrer(true, QStringLiteral("Montant remise"));
        const double remise = Champ(ligne, "DF_REMISE").AsFloat();
        const double brut = MontantBrut(md, ligne);
        // The test is strict: on a gross amount of 60 a discount of 60 passes and leaves a line at
        // zero, while 60.01 is refused.
        if (remise > brut) {
            Journal(QStringLiteral("Valide Type Remise - ERREUR montant trop élevé"));
            RefusLigne(vue,
                MessageRemiseExcessive(
                    remise, brut, md.SaisieTTC() ? QStringLiteral("TTC.") : QStringLiteral("H.T."), QStringLiteral("Opération impossible")),
                QStringLiteral("EdTypeRemise"));
        }
    }
    Journal(QStringLiteral("Valide Type Remise : %1").arg(Champ(ligne, "DF_MNT_HT_REMISE").AsFloat()));
}

// Copies the prices of the chosen tariff; these writes run PrixChange, which brings the amounts up
// to date. When the tariffs are not open, or none has this number, the prices stay as they are.
void TarifChoisi(TField& Sender, TSQuery& Tarifs)
{
    if (!Tarifs.Active() || !Tarifs.Locate(QStringLiteral("ART_TAR_ID"), Sender.AsInteger()))
        return;
    const int decimales = ParamGeneraux->WParamGeneAppli3Dec() ? 3 : 2;
    TDataSet& ligne = Sender.DataSet();
    Champ(ligne, "ART_PU_HT").SetAsFloat(arrondi(Champ(Tarifs, "ART_PRIX_BRUT").AsFloat(), decimales));
    Champ(ligne, "ART_PU").SetAsFloat(arrondi(Champ(Tarifs, "MNT_TTC").AsFloat(), decimales));
}

void TypeArticleChange(TMdFactures& md, TField& Sender)
{
    TDataSet& ligne = Sender.DataSet();
    // VAT on goods is due on invoicing, on services on payment.
    TStoredProc& comptes = ComptesTVA(md, Champ(ligne, "DF_TYPE_TVA").AsString());
    // A type other than "Biens", an empty one included, takes the account for VAT due on payment.
    // The list of sales accounts is then rebuilt, as it too depends on the type.
    Champ(ligne, "COMPTE_TVA")
        .SetAsString(Sortie(comptes, Sender.AsString() == QLatin1String("Biens") ? "WCODETVACOLLDEBIT" : "WCODETVACOLLENCAISS"));
    md.FiltreCompteComptaVente();
}

} // namespace

// Sets up the working sets and the reading queries of the lines. The order counts: fields are
// declared first because formats and rules look them up by name, and the sets are created last,
// once their fields and handlers are in place. The other methods here rely on this having run.
void TMdFactures::DefinirLignes()
{
    // No index on DF_NB_LIG: a line is appended at the end with the next position, so the working
    // set stays in DF_NB_LIG order as long as its fillers and the line moves keep it so.
    DeclarerChamps(CdsLigFactAff,
        {{"DF_NUM", ftString, 15, "NUMERO DU DOCUMENT"}, {"DF_TYPE", ftString, 2}, {"DF_LIG", ftInteger}, {"ARt_QTE", ftFloat, 0, "Quantité"},
            {"ART_PU", ftFloat, 0, "Prix unitaire"}, {"DF_MNT_LIG", ftFloat}, {"DF_REMISE", ftFloat, 0, "Remise"},
            {"DF_TYPE_REMISE", ftString, 1, "Type de remise"}, {"DF_SAUT_LIG", ftString, 1}, {"DF_NB_LIG", ftInteger},
            {"TYPE_ART", ftString, 20, "Type article"}, {"CODE_EP", ftString, 15, "Code Eco-Participation"}, {"MNT_EP", ftFloat},
            {"DESIGNATION", ftString, 255}, {"TAR_ID", ftInteger}, {"TAR_LIB", ftString, 30}, {"ART_CODE", ftString, 15, "Code Article/Prestation"},
            {"SERV_PERS", ftString, 1}, {"ART_DESIGNATION", ftMemo}, {"ART_DESIGNATION_TXT", ftMemo}, {"MNT_A_ZERO", ftString, 1},
            {"ART_UNITE", ftString, 7, "Unité"}, {"APPLIQUER_FORFAIT", ftString, 1}, {"ART_PRIX_FORFAIT", ftFloat, 0, "Prix Forfaitaire"},
            {"ART_LIBCOURT", ftString, 100, "Libellé court de l'article/prestation"}, {"ART_LIEN_WEB", ftString, 255},
            {"ART_PU_HT", ftFloat, 0, "Prix unitaire"}, {"ID_EXERCICE", ftInteger}, {"DF_MNT_LIG_HT", ftFloat, 0, "Montant ligne HT"},
            {"CODE_COMPTA", ftString, 10, "Code Comptable"}, {"COMPTE_TVA", ftString, 10, "Compte TVA"}, {"DF_TYPE_TVA", ftString, 2, "Code TVA"},
            {"CODE_NATURE", ftString, 3}, {"CODE_ACTIVITE", ftString, 7}, {"SAP_API_TIERS", ftString, 1}, {"SP_TYPE_FACTURATION", ftString, 1},
            {"DESCRIPTION_SAP", ftString, 1}});
    // Fields that are computed rather than entered: CdsLigFactAffCalcFields fills them for the row
    // at hand. An empty label in the second column leaves the field with its default one.
    const std::pair<const char*, const char*> calcules[] = {{"DF_MNT_REMISE", "Montant Remise"}, {"DF_MNT_LIG_TTC", ""},
        {"DF_MNT_HT_REMISE", "Montant remise HT"}, {"DF_MNT_TVA", ""}, {"MNT_TTC_TVA", ""}, {"DF_TVA_POURC", "Pourcentage TVA"}};
    for (const auto& [nom, libelle] : calcules) {
        TField& champ = CdsLigFactAff.AddField(QString::fromLatin1(nom), ftFloat, 0, fkCalculated);
        if (*libelle)
            champ.SetDisplayLabel(QString::fromUtf8(libelle));
    }
    CdsLigFactAff.AddField(QStringLiteral("LIB_CODE_NATURE"), ftString, 50, fkCalculated);
    // Quantities and amounts show as the documents print them; unit prices with the decimals the
    // settings give at the moment they show.
    for (const char* nom : {"ARt_QTE", "DF_MNT_LIG", "DF_REMISE", "MNT_EP", "ART_PRIX_FORFAIT", "DF_MNT_LIG_HT", "DF_MNT_REMISE", "DF_MNT_LIG_TTC",
             "DF_MNT_HT_REMISE", "DF_MNT_TVA", "MNT_TTC_TVA"})
        FormaterChamp(Champ(CdsLigFactAff, nom), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(Champ(CdsLigFactAff, "DF_TVA_POURC"), QStringLiteral("#0.00%;-#0.00%;0.00%"), QStringLiteral("0.00"));
    for (const char* nom : {"ART_PU", "ART_PU_HT"})
        Champ(CdsLigFactAff, nom).OnGetText = [](TField& Sender, QString& Texte, bool Affichage) {
            const bool trois = ParamGeneraux->WParamGeneAppli3Dec();
            // The text displayed groups the thousands; the text being edited has no separator, so
            // that it can be typed over as a plain number. A null price shows as blank and not as
            // zero.
            const QString motif = Affichage ? (trois ? QStringLiteral("### ##0.000;-### ##0.000;0.000") : FormatMontant)
                                            : (trois ? QStringLiteral("0.000") : QStringLiteral("0.00"));
            Texte = Sender.IsNull() ? QString() : FormatFloat(motif, Sender.AsFloat()).trimmed();
        };

    CdsLigFactAff.OnNewRecord = [this](TDataSet& ds) { CdsLigFactAffNewRecord(ds); };
    CdsLigFactAff.BeforePost = [this](TDataSet& ds) { CdsLigFactAffBeforePost(ds); };
    CdsLigFactAff.BeforeDelete = [this](TDataSet& ds) { CdsLigFactAffBeforeDelete(ds); };
    CdsLigFactAff.OnCalcFields = [this](TDataSet& ds) { CdsLigFactAffCalcFields(ds); };
    // A line inserted, edited or posted marks the document as changed. The three events share one
    // handler, and DocumentModifie does nothing when the header is already in edit.
    CdsLigFactAff.AfterInsert = [this](TDataSet&) { DocumentModifie(*this); };
    CdsLigFactAff.AfterEdit = CdsLigFactAff.AfterInsert;
    CdsLigFactAff.AfterPost = CdsLigFactAff.AfterInsert;
    // Moving to another line, or cancelling one, takes its amounts again.
    // CdsLigFactAffBeforeDelete subtracts those remembered amounts, so they must be those of the
    // current line.
    CdsLigFactAff.AfterScroll = [this](TDataSet&) { MemoriserLigneCourante(); };
    CdsLigFactAff.AfterCancel = CdsLigFactAff.AfterScroll;

    // Ties a rule to a field by name. The rule is captured by value since the handler outlives
    // this call; TAR_ID and DF_TYPE_TVA get their own handlers below because what they call has
    // another signature.
    const auto valider = [this](const char* Nom, void (*Regle)(TMdFactures&, TField&)) {
        Champ(CdsLigFactAff, Nom).OnValidate = [this, Regle](TField& f) { Regle(*this, f); };
    };
    valider("ART_CODE", ArticleChoisi);
    valider("ART_PU", PrixChange);
    valider("ART_PU_HT", PrixChange);
    valider("ARt_QTE", QuantiteChangee);
    valider("DF_TYPE_REMISE", TypeRemiseValide);
    valider("TYPE_ART", TypeArticleChange);
    Champ(CdsLigFactAff, "TAR_ID").OnValidate = [this](TField& f) { TarifChoisi(f, QrArtTarif); };
    Champ(CdsLigFactAff, "DF_TYPE_TVA").OnValidate = [this](TField&) { FiltreCompteComptaVente(); };
    TField& typeRemise = Champ(CdsLigFactAff, "DF_TYPE_REMISE");
    typeRemise.OnChange = [this](TField&) { DocumentModifie(*this); };
    typeRemise.OnGetText = [](TField& f, QString& Texte, bool Affichage) { MdBaseFactDev->CdsLigFactDF_TYPE_REMISEGetText(f, Texte, Affichage); };
    typeRemise.OnSetText = [](TField& f, const QString& Texte) { MdBaseFactDev->CdsLigFactDF_TYPE_REMISESetText(f, Texte); };
    DsLigFactAff.SetDataSet(&CdsLigFactAff);

    // The interventions of the lines share one set. A row belongs to a line by document number,
    // type, line number and article code, the four fields that SupprimerInterventionsLigne
    // compares; code that renumbers a line must renumber its interventions too.
    DeclarerChamps(CdsInterventions,
        {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"DF_LIG", ftInteger}, {"INT_CODE", ftString, 15, "Intervenant"},
            {"DATE_PRESTA", ftDate, 0, "Date prestation"}, {"UNIT_J_H", ftInteger}, {"ART_CODE", ftString, 15},
            {"INT_DUREE", ftFloat, 0, "Durée prestation"}, {"CLI_CODE", ftString, 7}, {"DATE_PRESTA_DEBUT", ftDate},
            {"FACTURATION_MENS", ftString, 1}});
    FormaterChamp(Champ(CdsInterventions, "INT_DUREE"), QStringLiteral("##0.00;-##0.00;0.00"), QStringLiteral("0.00"));
    // Defaults of an intervention, taken from the current line and its article.
    // CreerInterventionLigne appends, lets these run, then writes its own values over them.
    CdsInterventions.OnNewRecord = [this](TDataSet& Intervention) {
        Journal(QStringLiteral("Insertion nouvel enregistrement SP"));
        const auto champ = [&Intervention](const char* nom) -> TField& { return Champ(Intervention, nom); };
        QrRechIntArticle.Close();
        QrRechIntArticle.ParamByName(QStringLiteral("ART_CODE")).SetAsString(Champ(CdsLigFactAff, "ART_CODE").AsString());
        QrRechIntArticle.Open();
        const bool connu = !QrRechIntArticle.IsEmpty();
        champ("INT_CODE").SetAsString(connu ? Champ(QrRechIntArticle, "INT_CODE").AsString() : QString());
        // The unit -1 stands for an article that was not found. It is none of the units 0, 1 and 2
        // that DesignationPeriodeSAP knows, so no period text is written for it.
        champ("UNIT_J_H").SetAsInteger(connu ? Champ(QrRechIntArticle, "UNIT_J_H").AsInteger() : -1);
        for (const char* nom : {"DF_NUM", "DF_TYPE", "DF_LIG", "ART_CODE"})
            champ(nom).SetValue(Champ(CdsLigFactAff, nom).Value());
        champ("DATE_PRESTA").Clear();
        champ("DATE_PRESTA_DEBUT").Clear();
        champ("INT_DUREE").SetAsFloat(0);
        champ("CLI_CODE").SetAsString({});
    };
    // Shared by both dates of the period. The first date entered changes nothing yet, because
    // DesignationPeriodeSAP waits until both are present.
    const auto periode = [this](TField&) {
        if (DesignationAvecPeriode(CdsLigFactAff) && Champ(CdsLigFactAff, "SP_TYPE_FACTURATION").AsString() == QLatin1String("M"))
            DesignationPeriodeSAP();
    };
    Champ(CdsInterventions, "DATE_PRESTA").OnValidate = periode;
    Champ(CdsInterventions, "DATE_PRESTA_DEBUT").OnValidate = periode;
    DsCdsInterventions.SetDataSet(&CdsInterventions);

    DeclarerChamps(CdsContactCli,
        {{"CLI_INTERLOCUTEUR", ftString, 50}, {"CLI_FONCTION", ftString, 50}, {"CLI_MAIL", ftString, 100}, {"CLI_TEL", ftString, 10},
            {"CLI_FAX", ftString, 10}, {"CLI_PORT", ftString, 10}, {"CLI_PREF_TEL", ftString, 5}, {"CLI_CIVILITE", ftSmallint},
            {"ENVOI_FACT", ftString, 1}, {"CLI_PREF_PORT", ftString, 5}});
    CdsContactCli.OnNewRecord = [](TDataSet& Contact) {
        // The text fields are emptied in one pass, ENVOI_FACT among them, so its default has to be
        // set after the loop.
        for (int i = 0; i < Contact.FieldCount(); ++i)
            if (Contact.Fields(i).DataType() == ftString)
                Contact.Fields(i).SetAsString({});
        Champ(Contact, "CLI_CIVILITE").SetAsInteger(-1);
        Champ(Contact, "ENVOI_FACT").SetAsString(non);
    };
    // VueContact is read when the contact is posted and not when this handler is set, so a view
    // assigned later is the one used.
    CdsContactCli.BeforePost = [this](TDataSet& Contact) { ControlerContactClient(Contact, VueContact, TChiffresFixe::National); };
    DsCdsContactCli.SetDataSet(&CdsContactCli);
    DeclarerChamps(CdsClientMail, {{"CLI_MAIL", ftString, 100}, {"CLI_INTERLOCUTEUR", ftString, 50}, {"CLI_SELECTION", ftString, 1, "", true}});
    DsClientMail.SetDataSet(&CdsClientMail);

    // The outer join keeps an article without an eco-participation: its row is still returned,
    // with the eco_part columns null. LireArticle takes an empty result for an unknown article, so
    // an inner join would refuse such articles.
    DeclarerLecture(QrArticle, QStringLiteral("QrArticle"),
        QStringLiteral("Select a.* , e.* from articles a left outer join eco_part e on a.eco_part = e.code where art_code =:Art_code"));
    DeclarerLecture(
        QrArtTarif, QStringLiteral("QrArtTarif"), QStringLiteral("Select t.* FROM ART_TARIF t WHERE ART_CODE =:ART_CODE order by art_tar_id"));
    DeclarerLecture(QrSAPLibCodeNature, QStringLiteral("QrSAPLibCodeNature"),
        QStringLiteral("Select NATURE_PRESTATION_LIB_COURT FROM SAP_ACTIVITES WHERE CODE_REF_NATURE=:CODE_REF_NATURE AND ACTIVITE =:ACTIVITE"));
    DeclarerLecture(
        QrRechIntArticle, QStringLiteral("QrRechIntArticle"), QStringLiteral("Select INT_CODE, UNIT_J_H From ARTICLES Where ART_CODE =:ART_CODE"));
    DeclarerLecture(QrRechArtSP, QStringLiteral("QrRechArtSP"),
        QStringLiteral("Select INT_CODE, UNIT_J_H, SAP_CODE_NATURE, SAP_CODE_ACTIVITE From ARTICLES Where ART_CODE =:ART_CODE And SERV_PERS = 'T'"));
    DeclarerLecture(QrIntervenant, QStringLiteral("QrIntervenant"),
        QStringLiteral("Select INT_CODE, INT_PRENOM || ' - ' || INT_NOM PRENOM_NOM From INTERVENANT Order By INT_CODE"));
    // The template's place marker is replaced by nothing: until FiltreCompteComptaVente sets
    // another text, the query is not narrowed to goods or services.
    DeclarerLecture(QrCompteComptaVente, QStringLiteral("QrCompteComptaVente"), ModeleComptesVente.arg(QString()));
    DeclarerLecture(QrCompteComptaVenteDebours, QStringLiteral("QrCompteComptaVenteDebours"),
        QStringLiteral("Select NUMERO, NOM_A_AFFICHER From PLAN_COMPTABLE Where NUMERO LIKE '467%' Order By NUMERO"));
    DsCompteComptaVente.SetDataSet(&QrCompteComptaVente);
    DsCompteComptaVenteDebours.SetDataSet(&QrCompteComptaVenteDebours);

    // The working sets exist with the module, empty until a document fills them.
    CdsLigFactAff.CreateDataSet();
    CdsInterventions.CreateDataSet();
    CdsContactCli.CreateDataSet();
}

void TMdFactures::SupprimerInterventionsLigne()
{
    // The keys of the current line are read once, before the loop; an intervention goes only when
    // the four of them match, so those of the other lines stay.
    const QString numero = Champ(CdsLigFactAff, "DF_NUM").AsString();
    const QString type = Champ(CdsLigFactAff, "DF_TYPE").AsString();
    const QString article = Champ(CdsLigFactAff, "ART_CODE").AsString();
    const int ligne = Champ(CdsLigFactAff, "DF_LIG").AsInteger();
    // From the last row: deleting one leaves the rows before it where they were.
    for (int rang = CdsInterventions.RecordCount(); rang >= 1; --rang) {
        bool deLaLigne = false;
        // Rows count from 0 for WithRecord and from 1 for SetRecNo: the third row is read as 2 and
        // selected as 3. The row is examined first and becomes current only when it has to be
        // deleted.
        CdsInterventions.WithRecord(rang - 1, [&] {
            deLaLigne = Champ(CdsInterventions, "DF_NUM").AsString() == numero && Champ(CdsInterventions, "ART_CODE").AsString() == article
                && Champ(CdsInterventions, "DF_TYPE").AsString() == type && Champ(CdsInterventions, "DF_LIG").AsInteger() == ligne;
        });
        if (deLaLigne) {
            CdsInterventions.SetRecNo(rang);
            CdsInterventions.Delete();
        }
    }
}

// Gives the current line a new intervention. Those it already had for this article go first, so
// that choosing the same article again does not double them.
void TMdFactures::CreerInterventionLigne(const QString& IntCode, int UnitJH)
{
    SupprimerInterventionsLigne();
    const auto champ = [this](const char* nom) -> TField& { return Champ(CdsInterventions, nom); };
    CdsInterventions.Append();
    champ("CLI_CODE").SetAsString(TblFactures.FieldByName(QStringLiteral("CLI_CODE")).AsString());
    // These four values tie the intervention to its line and are what a later removal will look
    // for.
    for (const char* nom : {"DF_NUM", "DF_TYPE", "DF_LIG", "ART_CODE"})
        champ(nom).SetValue(Champ(CdsLigFactAff, nom).Value());
    champ("INT_CODE").SetAsString(IntCode);
    // A monthly-billed line covers a period the user gives; any other is dated on the document.
    if (Champ(CdsLigFactAff, "SP_TYPE_FACTURATION").AsString() == QLatin1String("M")) {
        // Both dates stay empty until the user gives them, which also holds back the period text
        // of the designation.
        champ("DATE_PRESTA_DEBUT").Clear();
        champ("DATE_PRESTA").Clear();
        champ("FACTURATION_MENS").SetAsString(oui);
    } else {
        // The start and the end take the same date, so the service covers a single day until the
        // user changes it.
        const QVariant date = TblFactures.FieldByName(QStringLiteral("DF_DATE")).Value();
        champ("DATE_PRESTA_DEBUT").SetValue(date);
        champ("DATE_PRESTA").SetValue(date);
        champ("FACTURATION_MENS").SetAsString(non);
    }
    champ("UNIT_J_H").SetAsInteger(UnitJH);
    champ("INT_DUREE").SetAsFloat(Champ(CdsLigFactAff, "ARt_QTE").AsFloat());
    CdsInterventions.Post();
}

// Brings the entry screen's buttons in line with the current row, then keeps the row's amounts
// aside. It runs after a scroll, a cancel and a post; the amounts kept are what a deletion takes
// off the totals, so a change to the current line that bypasses these events needs its own call.
void TMdFactures::MemoriserLigneCourante()
{
    TClientDataSet& lignes = CdsLigFactAff;
    if (VueSaisie) {
        VueSaisie->MajBoutonsNavigation();
        // The line being added counts: it is the one the dialog shows.
        const int nombre = lignes.RecordCount() + (lignes.State() == dsInsert ? 1 : 0);
        const int position = Champ(lignes, "DF_NB_LIG").AsInteger();
        bool monter = false;
        bool descendre = false;
        if (!ModeVisualisation && nombre > 1) {
            // The first line can only go down, the last only up, one in between both ways. With
            // three lines, position 1 gives down, 2 gives both and 3 gives up. A single line, or a
            // document only shown, gives neither.
            monter = position != 1;
            descendre = position == 1 || (position < nombre && !lignes.Eof());
        }
        Activer(*VueSaisie, CommandesMonter, monter);
        Activer(*VueSaisie, CommandesDescendre, descendre);
        Activer(*VueSaisie, CommandesCreer, nombre == 0 || !ModeVisualisation);
        Activer(*VueSaisie, CommandesModifier, nombre > 0 && !ModeVisualisation);
        Activer(*VueSaisie, CommandesSupprimer, nombre > 0 && !ModeVisualisation);
    }
    // The amount kept is the one after discount, without VAT, computed by CdsLigFactAffCalcFields.
    // The eco-participation is kept apart because it has its own total, TotalEcoPart.
    AncMntLigne = Champ(lignes, "DF_MNT_HT_REMISE").AsFloat();
    AncMntLigneEP = Champ(lignes, "MNT_EP").AsFloat();
    // A micro-enterprise charges no VAT.
    const bool sansTVA = Entreprise->WEntAutoEntrepreneur();
    AncMntTVALigne = sansTVA ? 0 : Champ(lignes, "DF_MNT_TVA").AsFloat();
    AncMntTTCLigne = sansTVA ? 0 : Champ(lignes, "MNT_TTC_TVA").AsFloat();
    Journal(QStringLiteral("AncMntLigne : %1").arg(AncMntLigne));
    Journal(QStringLiteral("AncMntLigneEP : %1").arg(AncMntLigneEP));
}

// Writes the period of a personal service, with its duration or fixed price, at the end of the
// designation shown in the line dialog. It needs that dialog and both dates, and otherwise leaves
// the designation untouched.
void TMdFactures::DesignationPeriodeSAP()
{
    const TField& debut = Champ(CdsInterventions, "DATE_PRESTA_DEBUT");
    const TField& fin = Champ(CdsInterventions, "DATE_PRESTA");
    if (!VueLigne || debut.IsNull() || fin.IsNull())
        return;
    // The text starts again from the article's designation and not from the line's. The method
    // runs at each change of date or quantity, and starting from the line would add one more
    // period each time.
    QTextDocument document;
    if (LireArticle(*this, Champ(CdsLigFactAff, "ART_CODE").AsString()))
        ChargerDesignation(document, Champ(QrArticle, "ART_DESIGNATION").AsString());
    const QString format = QStringLiteral("dd/MM/yyyy");
    const QString periode
        = QStringLiteral("Date : %1 au %2").arg(debut.AsDateTime().date().toString(format), fin.AsDateTime().date().toString(format));
    QString ligne;
    // Units 0 and 1 give the period with a duration, 2 the period with a fixed price. For another
    // unit the text stays empty and the article's designation goes back alone.
    const int unite = Champ(CdsInterventions, "UNIT_J_H").AsInteger();
    if (unite == 0 || unite == 1) {
        // The product of a typed decimal quantity can fall a hair below its whole seconds.
        const double secondes = std::floor(Champ(CdsLigFactAff, "ARt_QTE").AsFloat() * 3600 + 1e-6);
        // The quantity is in hours: 1.5 gives 5400 seconds, which ConvIntHeures turns into text.
        ligne = periode + QStringLiteral(" - Durée : ") + ConvIntHeures(int(secondes));
    } else if (unite == 2) {
        // The fixed price line shows the INT_DUREE value of the intervention, where the hourly
        // case reads the quantity of the line.
        ligne = periode + QStringLiteral(" - Forfait : ")
            + FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), Champ(CdsInterventions, "INT_DUREE").AsFloat()).trimmed();
    }
    if (!ligne.isEmpty()) {
        QTextCursor curseur(&document);
        curseur.movePosition(QTextCursor::End);
        // A new paragraph is opened only after existing text; on an empty designation it would
        // leave a blank first line above the period.
        if (!document.isEmpty())
            curseur.insertBlock();
        curseur.insertText(ligne);
    }
    VueLigne->RemplacerDesignation(document.toHtml());
}

// Rebuilds the list of sales accounts offered for the current line, from its VAT code and article
// type, or from the disbursement accounts when the document is one. Whatever changes one of these
// must call it again; the rules of TYPE_ART and DF_TYPE_TVA do so.
void TMdFactures::FiltreCompteComptaVente()
{
    // Which list the dialog shows matters only when it handles VAT; the queries are reopened in
    // either case, because CompteVenteOffert reads them without a dialog too.
    const bool dialogueTVA = VueLigne && VueLigne->AvecTVA();
    if (TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui) {
        QrCompteComptaVenteDebours.Close();
        QrCompteComptaVenteDebours.Open();
        if (dialogueTVA)
            VueLigne->ListerComptesDebours(true);
        return;
    }
    if (dialogueTVA)
        VueLigne->ListerComptesDebours(false);
    // Services keep the accounts in 706 and 704, goods those in 701 and 707. With no type yet the
    // fragment is empty and the accounts of the VAT code are listed without narrowing.
    const QString type = Champ(CdsLigFactAff, "TYPE_ART").AsString();
    QString fragment;
    if (type == QLatin1String("Services"))
        fragment = QStringLiteral(" AND (NUMERO LIKE '706%' OR NUMERO LIKE '704%')");
    else if (type == QLatin1String("Biens"))
        fragment = QStringLiteral(" AND (NUMERO LIKE '701%' OR NUMERO LIKE '707%')");
    // The order is close, new text, parameter, open: the parameter belongs to the text, so it is
    // given after SetSQL. The percent signs of the fragment are followed by a quote and not by a
    // digit, so arg does not mistake them for place markers.
    QrCompteComptaVente.Close();
    QrCompteComptaVente.SetSQL(ModeleComptesVente.arg(fragment));
    QrCompteComptaVente.ParamByName(QStringLiteral("TAUX_TVA")).SetAsString(Champ(CdsLigFactAff, "DF_TYPE_TVA").AsString());
    QrCompteComptaVente.Open();
}

// Tells whether an account is among those offered for the line as it stands now. The list is
// rebuilt first, so that the answer does not rest on a former VAT code or type; the call therefore
// also leaves the query reopened.
bool TMdFactures::CompteVenteOffert(const QString& Compte)
{
    FiltreCompteComptaVente();
    const TSQuery& comptes
        = TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui ? QrCompteComptaVenteDebours : QrCompteComptaVente;
    bool offert = false;
    // The rows are walked through to the end and the first match is kept by the "or". The account
    // must be equal as text, so a prefix does not match.
    PourChaqueLigne(comptes, TLignesLues::Enregistrees, [&] { offert = offert || Champ(comptes, "NUMERO").AsString() == Compte; });
    return offert;
}

// Gives a new line its number, its neutral values and what can be deduced from the document and
// the company. The VAT code comes before the account, and the list of accounts last, since each
// depends on what precedes it.
void TMdFactures::CdsLigFactAffNewRecord(TDataSet& DataSet)
{
    const auto champ = [&DataSet](const char* nom) -> TField& { return Champ(DataSet, nom); };
    // Appended at the end: both numbers follow the lines there are, which run 1 to n.
    const int suivante = DataSet.RecordCount() + 1;
    // The line takes its document's keys, which its interventions then copy from it.
    for (const char* nom : {"ID_EXERCICE", "DF_NUM", "DF_TYPE"})
        champ(nom).SetValue(Champ(TblFactures, nom).Value());
    champ("DF_LIG").SetAsInteger(suivante);
    champ("ART_CODE").SetAsString({});
    champ("TAR_ID").SetAsInteger(0);
    champ("ARt_QTE").SetAsFloat(1);
    for (const char* nom : {"ART_PU_HT", "ART_PU", "DF_MNT_LIG", "DF_MNT_LIG_HT", "DF_REMISE"})
        champ(nom).SetAsFloat(0);
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    champ("CODE_NATURE").SetAsString({});
    champ("CODE_ACTIVITE").SetAsString({});

    // Taken from the article of the stored line at hand; choosing an article replaces it.
    QString descriptionSAP = non;
    // The stored line is used only when there is one with an article that still exists; in the
    // other cases the flag stays off.
    if (TblLigDF.Active() && !TblLigDF.IsEmpty()) {
        const QString article = TblLigDF.FieldByName(QStringLiteral("ART_CODE")).AsString();
        if (!article.isEmpty() && LireArticle(*this, article) && Champ(QrArticle, "SP_DESCRIPTION_SAP").AsString() == oui)
            descriptionSAP = oui;
    }
    champ("DESCRIPTION_SAP").SetAsString(descriptionSAP);

    // The default VAT code applies when the company is subject to VAT at the document's date and
    // the document is not a disbursement. If no default is defined, the code is left for the user
    // or the article to give.
    if (AssujettiALaDate() && TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() != oui) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        if (!QrTVADefaut.IsEmpty())
            champ("DF_TYPE_TVA").SetAsString(Champ(QrTVADefaut, "DF_TYPE_TVA").AsString());
    } else {
        champ("DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
        if (!Entreprise->WAssujettiTVA())
            champ("COMPTE_TVA").SetAsString({});
    }

    // A company that sells one kind of product gets the article type filled in. For another one it
    // stays open until an article or the user gives it, and the post from the line dialog refuses
    // a line without it.
    const int activite = Entreprise->WActivite();
    if (ActiviteBiensSeuls(activite)) {
        champ("TYPE_ART").SetAsString(QStringLiteral("Biens"));
    } else if (ActiviteServicesSeuls(activite)) {
        champ("TYPE_ART").SetAsString(QStringLiteral("Services"));
        QString compte;
        MdBaseFactDev->RechCompteArticleTVA(champ("DF_TYPE_TVA").AsString(), QStringLiteral("S"), compte);
        champ("CODE_COMPTA").SetAsString(compte);
    }

    // The position and the line number start out equal; the position is the one used to order the
    // lines and to decide which may move up or down.
    champ("DF_NB_LIG").SetAsInteger(suivante);
    champ("SERV_PERS").SetAsString(non);
    champ("MNT_A_ZERO").SetAsString(non);
    champ("CODE_EP").SetAsString({});
    champ("MNT_EP").SetAsFloat(0);
    // Done at the end, when the type and the VAT code that the list depends on have both been
    // written.
    FiltreCompteComptaVente();
}

// Checks the line, aligns its prices with and without VAT, then recomputes the document's totals.
// A refusal aborts the post before the totals change. The checks need the line dialog; a post made
// without it, such as that of a duplicated line, goes on to the calculation.
void TMdFactures::CdsLigFactAffBeforePost(TDataSet& DataSet)
{
    Journal(QStringLiteral("BP CdsAff"));
    const auto champ = [&DataSet](const char* nom) -> TField& { return Champ(DataSet, nom); };
    TVueLigneFacture* vue = VueLigne;
    const bool ttc = SaisieTTC();

    if (vue) {
        const QString code = champ("ART_CODE").AsString().trimmed();
        if (!code.isEmpty() && !LireArticle(*this, code)) {
            // The dialog's result is cancelled before the refusal, because RefusLigne does not
            // return.
            vue->AnnulerResultat();
            RefusLigne(vue, QStringLiteral("Cet Article n'existe pas"), QStringLiteral("EdArtCode"));
        }
        if (champ("TYPE_ART").AsString().trimmed().isEmpty())
            RefusLigne(vue, QStringLiteral("Le champ <B>\"type article\"</B> est obligatoire"), QStringLiteral("EdTypeArt"));
    }

    if (TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui) {
        // On a disbursement the amounts without VAT are copied from the typed ones.
        // QuantiteChangee works from ART_PU_HT without regard to disbursements, so this is where
        // both sides are made equal.
        champ("ART_PU_HT").SetAsFloat(champ("ART_PU").AsFloat());
        champ("DF_MNT_LIG_HT").SetAsFloat(champ("DF_MNT_LIG").AsFloat());
        if (vue && !vue->AvecTVA())
            champ("COMPTE_TVA").SetAsString({});
    } else if (vue && vue->AvecTVA()) {
        // The VAT code or the type may have changed since the account was chosen, so it is looked
        // up again in the current list. One that no longer belongs there is emptied before the
        // refusal, and the user has to choose anew.
        const QString compte = champ("CODE_COMPTA").AsString();
        if (!compte.isEmpty() && !CompteVenteOffert(compte)) {
            champ("CODE_COMPTA").SetAsString({});
            RefusLigne(vue,
                QStringLiteral("Le compte comptable n'est pas cohérent avec le taux de TVA et le type de produit, Veuillez corriger votre saisie"),
                QStringLiteral("EdCompteCompta"));
        }
        if (compte.isEmpty())
            RefusLigne(vue, QStringLiteral("La saisie du compte comptable associé à cette ligne de facture est obligatoire"),
                QStringLiteral("EdCompteCompta"));
        // The side typed is kept and the other deduced. At 20 % the factor is 1.2: entered without
        // VAT, 10 gives 12 and a quantity of 3 an amount of 36; entered with VAT, 12 gives back 10
        // and an amount of 30.
        const double facteur = 1 + Taux(champ("DF_TYPE_TVA").AsString()) / 100;
        const double quantite = champ("ARt_QTE").AsFloat();
        if (!ttc) {
            champ("ART_PU").SetAsFloat(champ("ART_PU_HT").AsFloat() * facteur);
            champ("DF_MNT_LIG").SetAsFloat(arrondi(quantite * champ("ART_PU").AsFloat(), 2));
        } else {
            champ("ART_PU_HT").SetAsFloat(champ("ART_PU").AsFloat() / facteur);
            champ("DF_MNT_LIG_HT").SetAsFloat(quantite * champ("ART_PU_HT").AsFloat());
        }
    } else if (vue) {
        // A dialog without VAT means both prices are the same and the line has no VAT account.
        champ("COMPTE_TVA").SetAsString({});
        champ("ART_PU_HT").SetAsFloat(champ("ART_PU").AsFloat());
        champ("DF_MNT_LIG_HT").SetAsFloat(champ("DF_MNT_LIG").AsFloat());
    }

    if (vue) {
        const bool servicesPersonne = LigneServicesPersonne(DataSet);
        if (champ("ART_DESIGNATION").AsString().isEmpty())
            RefusLigne(vue, QStringLiteral("Le champ <B>\"Désignation\"</B> est obligatoire"), QStringLiteral("rve"));
        // The message passed is empty because ErreurChampNumNonRenseigne has already shown its
        // own. The focus goes to the quantity control of the page in use, since the
        // personal-services page and the ordinary one have different ones.
        if (ErreurChampNumNonRenseigne(champ("ARt_QTE")))
            RefusLigne(vue, {}, servicesPersonne ? QStringLiteral("EdArtQte") : QStringLiteral("EdArtQte2"));
        // A credit note and a line marked free may have no price; for the others the price checked
        // is the one of the entry mode.
        if (TypeDFCourant != QLatin1String("AV") && champ("MNT_A_ZERO").AsString() == non
            && ErreurChampNumNonRenseigne(champ(ttc ? "ART_PU" : "ART_PU_HT")))
            RefusLigne(vue, {}, servicesPersonne ? QStringLiteral("EdArtPU") : QStringLiteral("EdArtPU2"));
        // The same limit as in TypeRemiseValide, tested again because the quantity, the price or
        // the discount itself may have changed since the type was chosen.
        const double remise = champ("DF_REMISE").AsFloat();
        const double brut = MontantBrut(*this, DataSet);
        if (champ("DF_TYPE_REMISE").AsString() == QLatin1String("M") && remise > brut)
            RefusLigne(vue, MessageRemiseExcessive(remise, brut, QStringLiteral("H.T."), QStringLiteral("<B>Opération impossible</B>")),
                QStringLiteral("EdMntRemise"));
    }

    {
        // The rates, payments and credit notes read in one read-only transaction, not in one
        // transaction each: a line posts at once in a long document.
        const TReadGuard lecture(*TblFactures.Database());
        // The line's amounts are computed first, as the totals panel and the default deposit that
        // follow are based on them.
        CalculMontantLigne();
        if (VueSaisie) {
            RafraichirPanneauTotaux(TRafraichissement::AvantPostLigne);
            AcompteParDefaut();
        }
    }
    // Taken after the calculation, so that a later deletion subtracts the amounts the line was
    // posted with.
    MemoriserLigneCourante();
    champ("ART_DESIGNATION_TXT").SetAsString(TexteDesignation(champ("ART_DESIGNATION").AsString()));
}

// Takes the line out of the document's totals with the amounts kept by MemoriserLigneCourante:
// with 300 in the totals and a line of 50, 250 remain. It runs before the row goes, and the panel
// and the deposit are refreshed once the totals are right.
void TMdFactures::CdsLigFactAffBeforeDelete(TDataSet&)
{
    Journal(QStringLiteral("BD"));
    TotalEcoPart -= AncMntLigneEP;
    TMdBaseFactDev& totaux = *MdBaseFactDev;
    totaux.MntHT -= AncMntLigne;
    totaux.MntHTLignes -= AncMntLigne;
    // Without VAT there is nothing to subtract: the VAT totals, and those including VAT, are
    // simply put back to zero.
    if (Entreprise->WEntAutoEntrepreneur()) {
        for (double* registre : {&totaux.MntTVALignes, &totaux.MntTTCLignes, &totaux.MntTVAFraisDossier, &totaux.MntTVAFraisPort,
                 &totaux.MntTTCFraisDossier, &totaux.MntTTCFraisPort, &totaux.MntFraisPortSaisi})
            *registre = 0;
    } else {
        totaux.MntTVALignes -= AncMntTVALigne;
        totaux.MntTTCLignes -= AncMntTTCLigne;
    }
    if (VueSaisie) {
        RafraichirPanneauTotaux(TRafraichissement::AvantSuppressionLigne);
        AcompteParDefaut();
    }
}

// Fills the calculated fields of a row from its entered ones and writes no other. The amounts kept
// for deletion and the totals are based on these results, so a change here reaches the whole
// document.
void TMdFactures::CdsLigFactAffCalcFields(TDataSet& DataSet)
{
    const auto champ = [&DataSet](const char* nom) -> TField& { return Champ(DataSet, nom); };
    QString nature;
    const QString codeNature = champ("CODE_NATURE").AsString().trimmed();
    // The label is queried only for a line with a nature code. It is written in either case, empty
    // when nothing is found, so that it always matches the row.
    if (!codeNature.isEmpty()) {
        QrSAPLibCodeNature.Close();
        QrSAPLibCodeNature.ParamByName(QStringLiteral("CODE_REF_NATURE")).SetAsString(codeNature);
        QrSAPLibCodeNature.ParamByName(QStringLiteral("ACTIVITE")).SetAsString(champ("CODE_ACTIVITE").AsString());
        QrSAPLibCodeNature.Open();
        if (!QrSAPLibCodeNature.IsEmpty())
            nature = Champ(QrSAPLibCodeNature, "NATURE_PRESTATION_LIB_COURT").AsString();
    }
    champ("LIB_CODE_NATURE").SetAsString(nature);

    const double taux = Taux(champ("DF_TYPE_TVA").AsString());
    const double quantite = champ("ARt_QTE").AsFloat();
    const double valeurRemise = champ("DF_REMISE").AsFloat();
    const QString type = champ("DF_TYPE_REMISE").AsString();
    // Types other than "M" and "P" carry no discount, even if a value is left in DF_REMISE.
    const bool avecRemise = type == QLatin1String("M") || type == QLatin1String("P");
    double remise = 0;
    double net = 0;
    if (!SaisieTTC()) {
        const double brut = champ("DF_MNT_LIG_HT").AsFloat();
        // A percentage gives cents, as the document stores it; an amount stays as typed.
        const double calcule = MontantLigne(champ("ART_PU_HT").AsFloat(), quantite, valeurRemise, type);
        const double ht = type == QLatin1String("P") ? arrondi(calcule, 2) : calcule;
        // Entry without VAT: 2 at 50 make 100, and 10 % off leaves 90. The discount is then 10 and
        // the net 90; at 20 % the VAT due is 18 and the amount with VAT 108.
        remise = avecRemise ? brut - ht : 0;
        net = brut - remise;
        champ("DF_MNT_HT_REMISE").SetAsFloat(ht);
        champ("MNT_TTC_TVA").SetAsFloat(net + TVADue(net, taux));
        champ("DF_MNT_TVA").SetAsFloat(TVADue(net, taux));
    } else {
        const double prix = champ("ART_PU").AsFloat();
        const double ttc = MontantLigne(prix, quantite, valeurRemise, type);
        // Entry with VAT: 2 at 60 make 120, and 10 % off leaves 108, hence a discount of 12. An
        // amount is subtracted from the stored line amount, a percentage from quantity times
        // price.
        if (type == QLatin1String("P"))
            remise = quantite * prix - ttc;
        else if (type == QLatin1String("M"))
            remise = champ("DF_MNT_LIG").AsFloat() - ttc;
        net = champ("DF_MNT_LIG").AsFloat() - remise;
        // The VAT is taken out of the price instead of being added: at 20 %, 108 contains 18 of
        // VAT, which leaves 90 without it, the same figures as for an entry without VAT.
        champ("DF_MNT_HT_REMISE").SetAsFloat(ttc - TVAContenue(ttc, taux));
        champ("MNT_TTC_TVA").SetAsFloat(net);
        champ("DF_MNT_TVA").SetAsFloat(TVAContenue(net, taux));
    }
    // The discount and the net are in the entry mode of the document: DF_MNT_LIG_TTC receives 90
    // in the first example and 108 in the second, whereas MNT_TTC_TVA is 108 in both.
    champ("DF_MNT_REMISE").SetAsFloat(remise);
    champ("DF_MNT_LIG_TTC").SetAsFloat(net);
    champ("DF_TVA_POURC").SetAsFloat(taux);
}
