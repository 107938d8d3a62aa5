// The change of the open document's date. A document dated before the day the company became
// liable to VAT carries none, one dated on or after it does: a date that crosses that day takes
// the VAT off every working line and both fees, or puts the default code on them. An invoice's due
// date follows the date.

#include "MFactures.h"

#include "RegistreFenetres.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

const QString sansTVA = QStringLiteral("00");
// Shipping always goes to the same sales account.
const QString compteVentePort = QStringLiteral("7085100000");

// The lookup hands the account back through its last argument. The letters used here are S for
// services and the file fee, and P or M for goods according to the resale answer.
QString CompteArticle(const QString& CodeTVA, const char* TypeProduit)
{
    QString compte;
    MdBaseFactDev->RechCompteArticleTVA(CodeTVA, QString::fromLatin1(TypeProduit), compte);
    return compte;
}

// The fees of the options row under one VAT code at rate Taux (percent), with their totals in the
// base data module's registers.
void FraisSousCode(TMdFactures& Md, const QString& Code, double Taux, const QString& CompteTVAPort, const QString& CompteTVADossier)
{
    TSQuery& options = Md.TblFactOpt;
    // With the options closed, neither the fees nor the registers of the base data module are
    // touched.
    if (!options.Active())
        return;
    MettreEnEdition(options);
    const auto champ = [&options](const char* nom) -> TField& { return Champ(options, nom); };
    // Entered without VAT, a shipping fee of 10 at 20 percent gives v = 0.2, VAT of 2 and a total
    // of 12. At rate 0 the VAT is 0 and the total equals the fee.
    const double v = Taux / 100;
    const bool ttc = Md.SaisieTTC();
    // A reference to the shared module, not a copy: the amounts written through it remain for
    // whoever reads the totals next.
    TTotauxDocument& r = *MdBaseFactDev;

    champ("DF_TYPE_TVA_PORT").SetAsString(Code);
    const double port = champ("DF_FRAIS_PORT").AsFloat();
    r.MntTVAFraisPort = port * v;
    r.MntTTCFraisPort = port * v + port;
    r.MntFraisPortSaisi = r.MntTTCFraisPort;
    // This column takes the counterpart of the entered amount: when prices are entered with VAT,
    // 12 at 20 percent puts 10 here.
    champ("DF_FRAIS_PORT_TTC").SetAsFloat(ttc ? port / (1 + v) : port * v + port);

    champ("DF_TYPE_TVA_DOSSIER").SetAsString(Code);
    const double dossier = champ("DF_FRAIS_DOSSIER").AsFloat();
    r.MntTVAFraisDossier = dossier * v;
    r.MntTTCFraisDossier = dossier * v + dossier;
    r.MntFraisDossierSaisi = r.MntTTCFraisDossier;
    champ("DF_FRAIS_DOSSIER_TTC").SetAsFloat(ttc ? dossier / (1 + v) : dossier * v + dossier);

    // RetirerTVADocument passes empty accounts, which clears both VAT accounts; the two sales
    // accounts below are set in either case.
    champ("COMPTE_TVA_FDP").SetAsString(CompteTVAPort);
    champ("COMPTE_TVA_FDD").SetAsString(CompteTVADossier);
    champ("COMPTE_COMPTA_FDP").SetAsString(compteVentePort);
    champ("COMPTE_COMPTA_FDD").SetAsString(CompteArticle(Code, "S"));
}

} // namespace

// Gives the article query its text and its ART_CODE parameter. GenererTVADocument relies on it to
// find the sales account of goods, so this has to run first.
void TMdFactures::DefinirDate()
{
    DeclarerLecture(QrRechTypeBiens, QStringLiteral("QrRechTypeBiens"), QStringLiteral("SELECT * FROM ARTICLES WHERE ART_CODE =:ART_CODE"));
}

// Asks for the date, then applies it in one of three ways: plainly, with VAT removed, or with VAT
// added. Refusing the first question skips only the date change; the due date and the displayed
// totals are still refreshed.
void TMdFactures::ChangerDateDocument()
{
    TField& date = Champ(TblFactures, "DF_DATE");
    if (MessageDlgInfoAsk(S("Voulez-vous modifier la date ?"))) {
        const QDate ancienne = date.AsDateTime().date();
        QDate nouvelle = Fenetres::NouvelleDateFacture(TypeDFCourant, ancienne);
        // A dialog closed without a date leaves the current one.
        if (!nouvelle.isValid())
            nouvelle = ancienne;
        MettreEnEdition(TblFactures);
        // A company not liable to VAT has no day to cross, so the lines and fees stay as they are.
        if (!Entreprise->WAssujettiTVA()) {
            date.SetAsDateTime(QDateTime(nouvelle, QTime()));
        } else {
            const QDate depuis = Entreprise->WDateAssujettiTVA().date();
            // Without a valid start day both tests are false and the date is simply changed. With
            // liability from day 10, going from 12 to 15 is a plain change, 12 to 9 removes the
            // VAT, and 9 to 10 adds it because the day itself counts as liable.
            const bool ancienneAvant = depuis.isValid() && ancienne < depuis;
            const bool nouvelleAvant = depuis.isValid() && nouvelle < depuis;
            if (ancienneAvant == nouvelleAvant)
                date.SetAsDateTime(QDateTime(nouvelle, QTime()));
            else if (!ancienneAvant) {
                // Only the called method writes the new date, so a refusal here leaves both the
                // old date and the VAT untouched.
                if (MessageDlgInfoAsk(
                        S("Attention, en modifiant la date, vous allez supprimer la TVA sur votre facture"), S("Confirmez-vous votre saisie ?")))
                    RetirerTVADocument(nouvelle);
            } else if (MessageDlgInfoAsk(
                           S("Attention, en modifiant la date, vous allez générer de la TVA sur votre facture"), S("Confirmez-vous votre saisie ?")))
                GenererTVADocument(nouvelle);
        }
    }
    // Needed again because the branch above is skipped when the user refuses, and the due date is
    // about to be written.
    MettreEnEdition(TblFactures);
    RecalculerEcheance();
    if (VueSaisie)
        VueSaisie->AfficherTotaux();
}

// Expects TblFactures to be in edit state already, since it writes the date without asking for it.
// The totals on the screen are refreshed by ChangerDateDocument afterwards.
void TMdFactures::RetirerTVADocument(const QDate& Date)
{
    if (VueSaisie) {
        VueSaisie->Activer(QStringLiteral("CbxAutoLiquidation"), false);
        VueSaisie->Activer(QStringLiteral("CbxDebours"), true);
    }
    Champ(TblFactures, "DF_DATE").SetAsDateTime(QDateTime(Date, QTime()));
    const bool ttc = SaisieTTC();
    TClientDataSet& lignes = CdsLigFactAff;
    const auto champ = [&lignes](const char* nom) -> TField& { return Champ(lignes, nom); };
    PourChaqueLigneModifiee(lignes, [&] {
        // The price the user entered is kept and the other one aligned on it. For a line at 100
        // without VAT and 120 with it, both become 100 when entry is without VAT, and both 120
        // when entry is with VAT.
        if (!ttc) {
            champ("ART_PU").SetAsFloat(champ("ART_PU_HT").AsFloat());
            champ("DF_MNT_LIG").SetAsFloat(champ("DF_MNT_LIG_HT").AsFloat());
        } else {
            champ("ART_PU_HT").SetAsFloat(champ("ART_PU").AsFloat());
            champ("DF_MNT_LIG_HT").SetAsFloat(champ("DF_MNT_LIG").AsFloat());
        }
        // Only the VAT account is cleared; the line's sales account in CODE_COMPTA is kept.
        champ("COMPTE_TVA").SetAsString({});
        champ("DF_TYPE_TVA").SetAsString(sansTVA);
    });
    // Rate 0 makes each fee's total equal its amount and zeroes the VAT registers.
    FraisSousCode(*this, sansTVA, 0, {}, {});
}

// The reverse of RetirerTVADocument, with the same need for TblFactures in edit state. It also
// chooses the accounts of each line again, which may put questions to the user while the lines are
// being worked through.
void TMdFactures::GenererTVADocument(const QDate& Date)
{
    if (VueSaisie) {
        VueSaisie->Activer(QStringLiteral("CbxAutoLiquidation"), true);
        VueSaisie->Activer(QStringLiteral("CbxDebours"), true);
    }
    Champ(TblFactures, "DF_DATE").SetAsDateTime(QDateTime(Date, QTime()));
    const QString code = Entreprise->WTVADefault();
    const double taux = MdBaseFactDev->RechTauxTVA(code);
    // The rate came from the base data module; this query is opened for the two collected VAT
    // accounts of the same code.
    QrRechTauxTVA.Close();
    QrRechTauxTVA.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(code);
    QrRechTauxTVA.Open();
    const QString compteDebit = Champ(QrRechTauxTVA, "CODE_TVA_COLL_DEBIT").AsString();
    const QString compteEncaissement = Champ(QrRechTauxTVA, "CODE_TVA_COLL_ENCAISS").AsString();
    const double facteur = 1 + taux / 100;
    const bool ttc = SaisieTTC();

    // A default code without rate leaves the lines as they are.
    if (taux > 0) {
        TClientDataSet& lignes = CdsLigFactAff;
        const auto champ = [&lignes](const char* nom) -> TField& { return Champ(lignes, nom); };
        PourChaqueLigneModifiee(lignes, [&] {
            champ("DF_TYPE_TVA").SetAsString(code);
            const double quantite = champ("ARt_QTE").AsFloat();
            // At 20 percent the factor is 1.2. Three units at 10 without VAT become 12 each and 36
            // for the line; entered with VAT, 12 goes back to 10 and the line to 30.
            if (!ttc) {
                champ("ART_PU").SetAsFloat(champ("ART_PU_HT").AsFloat() * facteur);
                // Uses the unit price written just above, so the two statements cannot be swapped.
                champ("DF_MNT_LIG").SetAsFloat(arrondi(quantite * champ("ART_PU").AsFloat(), 2));
            } else {
                champ("ART_PU_HT").SetAsFloat(champ("ART_PU").AsFloat() / facteur);
                champ("DF_MNT_LIG_HT").SetAsFloat(quantite * champ("ART_PU_HT").AsFloat());
            }
            // VAT on goods is due on invoicing, on services on payment.
            if (champ("TYPE_ART").AsString() != QLatin1String("Biens")) {
                // Any type other than exactly Biens, an empty one included, is handled as a
                // service.
                champ("COMPTE_TVA").SetAsString(compteEncaissement);
                champ("CODE_COMPTA").SetAsString(CompteArticle(champ("DF_TYPE_TVA").AsString(), "S"));
                // Leaves the lambda, not the method: the next line is then processed.
                return;
            }
            champ("COMPTE_TVA").SetAsString(compteDebit);
            const QString article = champ("ART_CODE").AsString();
            // Goods take the account of their own article when it is found. A line without an
            // article code, or with one that ARTICLES no longer holds, falls through to the
            // question below.
            if (!article.trimmed().isEmpty()) {
                QrRechTypeBiens.Close();
                QrRechTypeBiens.ParamByName(QStringLiteral("ART_CODE")).SetAsString(article);
                QrRechTypeBiens.Open();
                if (!QrRechTypeBiens.IsEmpty()) {
                    champ("CODE_COMPTA").SetAsString(Champ(QrRechTypeBiens, "CODE_COMPTA_VENTE").AsString());
                    return;
                }
            }
            // Names the line in the question: code and designation joined by a dash, or the
            // designation alone for a line typed without an article.
            const QString produit = article.trimmed().isEmpty() ? champ("ART_DESIGNATION_TXT").AsString()
                                                                : article + QStringLiteral(" - ") + champ("ART_DESIGNATION_TXT").AsString();
            const bool revente = MessageDlgInfoAsk(S("Le produit ") + produit + S(" correspond-il à de la revente de produits finis ?"));
            // Reads the VAT code set at the top of this lambda, so the account matches the new
            // rate and not the former one.
            champ("CODE_COMPTA").SetAsString(CompteArticle(champ("DF_TYPE_TVA").AsString(), revente ? "P" : "M"));
        });
    }
    // Outside the rate test, so the fees receive the default code and their accounts even when its
    // rate is zero and the lines were skipped.
    FraisSousCode(*this, code, taux, compteEncaissement, compteDebit);
}

// Reads DF_DATE from the header, so it must run after the date has been changed, and with
// TblFactures in edit state. Other genres, and an invoice without a customer, keep the due date
// they have.
void TMdFactures::RecalculerEcheance()
{
    const QString client = Champ(TblFactures, "CLI_CODE").AsString();
    if (TypeDFCourant != QLatin1String("FA") || client.isEmpty())
        return;
    // The document's own customer, whichever one the customer query last held.
    Rouvrir(QrRechMDPClient, {{"CLI_CODE", client}});
    // The term comes from the customer's record, not from the mode stored in the invoice, and that
    // stored mode is not altered. A customer that is not found gives an empty mode.
    const QString mode = QrRechMDPClient.IsEmpty() ? QString() : Champ(QrRechMDPClient, "DF_TYPE_PAIEMENT").AsString();
    QrModePaiement.Close();
    QrModePaiement.ParamByName(QStringLiteral("DF_TYPE_PAIEMENT")).SetAsString(mode);
    QrModePaiement.Open();
    const QDate document = Champ(TblFactures, "DF_DATE").AsDateTime().date();
    TField& echeance = Champ(TblFactures, "DF_DATE_ECHEANCE");
    // A customer without a term is due on the document's date; a kind of term without a due date
    // leaves the one there is.
    if (QrModePaiement.IsEmpty()) {
        echeance.SetAsDateTime(QDateTime(document, QTime()));
        return;
    }
    const auto terme = [this](const char* nom) -> TField& { return Champ(QrModePaiement, nom); };
    // The term's month-end settings, days and kind are all applied to the document's date, never
    // to the previous due date, so repeating the call does not push the result further.
    const QDate calculee = CalculDateEcheance(
        mode, terme("FIN_MOIS").AsString(), terme("FIN_MOIS_2").AsString(), document, terme("JOURS").AsInteger(), terme("CHOIX").AsInteger());
    if (calculee.isValid())
        echeance.SetAsDateTime(QDateTime(calculee, QTime()));
}
