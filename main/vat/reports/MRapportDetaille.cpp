// The rows of the detailed VAT report: every line behind each box of the CA3 over the period,
// read through the box filters of the return, and on the receipts basis the receipts behind box
// 01 and the deposit receipts without VAT behind box 05.

#include "MRapportTauxTVA.h"

#include "ConstructionRapportDetaille.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QHash>
#include <QSet>

#include <cmath>

#include <map>

using donnees::Champ;

namespace {

struct TSourceRapport {
    const char* Requete;
    TTiers Tiers;
    // The lines of neither debit nor credit are left out on the debits basis too.
    bool NonNulles = false;
};

struct TCaseRapport {
    const char* Titre;
    bool AvecTaux; // the rate and the base of each line are shown
    std::vector<TSourceRapport> Sources;
};

const std::vector<TCaseRapport>& CasesRapport()
{
    static const std::vector<TCaseRapport> cases = {
        {"Case 01 - Vente, prestations de services", false, {{"01", TTiers::Client}}},
        {"Case 2A - Achats de prestations de services intracommunautaires", false, {{"2A", TTiers::Fournisseur}}},
        {"Case 3A - Achats de biens intracommunautaires", false, {{"03", TTiers::Fournisseur}}},
        {"Case 04 - Exportation hors CE", false, {{"04", TTiers::Client}}},
        {"Case 05 - Autres opérations non imposables", false, {{"05", TTiers::Client}}},
        {"Case 08 - Taxe due taux normal 20%", true, {{"08", TTiers::Client}, {"08b", TTiers::Fournisseur}}},
        {"Case 09 - Taxe due taux normal 5,5%", true, {{"09", TTiers::Client}, {"09a", TTiers::Fournisseur}}},
        {"Case 9B - Taxe due taux normal 10%", true, {{"9B", TTiers::Client}, {"9Ba", TTiers::Fournisseur}}},
        {"Case 10 - Taxe due taux normal 8,5%", true, {{"10", TTiers::Client}}},
        {"Case 11 - Taxe due taux normal 2,1% (DOM)", true, {{"11", TTiers::Client}}},
        {"Case 14 - Taxe due sur Opérations imposables à un taux particulier", true, {{"14", TTiers::Client}, {"14a", TTiers::Fournisseur}}},
        {"Case 17 - Dont TVA sur acquisitions intracommunautaires", true, {{"17", TTiers::Fournisseur, true}}},
        {"Case 19 - Biens constituant des immobilisations", true, {{"19", TTiers::Fournisseur}, {"19a", TTiers::Fournisseur}}},
        {"Case 20 - Autres biens et services", true, {{"20", TTiers::Fournisseur}}},
    };
    return cases;
}

const QString PeriodeRecette = QStringLiteral("R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN");
const QString ChampsRecette = QStringLiteral("R.ID, R.RC_CLI_CODE, R.RC_DATE, R.RC_MONTANT_HT, R.RC_MONTANT_TVA");
const QString OrdreRecettes = QStringLiteral("R.RC_DATE, R.ID, R.ORDER_ID");

QString NomRequete(const TSourceRapport& Source, bool Encaissement)
{
    return QStringLiteral("QrCase") + QLatin1StringView(Source.Requete) + (Encaissement ? QStringLiteral("E") : QString());
}

} // namespace

void TMdRapportTauxTVA::DeclarerRequetesDetail()
{
    TMdRapportTauxTVA& d = *this;
    DeclarerReferencesRapport(d.QrClient, d.QrFournisseur, d.QrTVA, d.QrLienFactEcrCompta, d.QrLienFactEcrComptaE);

    // On the debits basis the report shows every line of the box, collected or not, with an
    // amount or not; the receipts basis keeps the return's own conditions.
    for (const TCaseRapport& c : CasesRapport())
        for (const TSourceRapport& source : c.Sources)
            for (const bool encaissement : {false, true}) {
                TFamilleFiltres famille;
                if (!encaissement) {
                    famille = FamilleDetailleDebits;
                    famille.LignesNulles = !source.NonNulles;
                }
                const QString nom = NomRequete(source, encaissement);
                auto requete = std::make_unique<TSQuery>(this);
                DeclarerLecture(*requete, nom,
                    SqlCase(FiltreCase(QLatin1StringView(source.Requete)), encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode, famille,
                        ColonnesEcritures));
                cases_.emplace(nom, std::move(requete));
            }

    const TFiltreCase& ventes = FiltreCase(QStringLiteral("01"));
    DeclarerLecture(d.QrRecette, QStringLiteral("QrRecette"),
        QStringLiteral("SELECT R.DF_NUM, R.TYPE_DF, ") + ChampsRecette + QStringLiteral(" FROM RECETTE R WHERE ") + PeriodeRecette
            + QStringLiteral(" AND ") + SqlExisteLigneCase(ventes, QStringLiteral("R.DF_NUM")) + QStringLiteral(" ORDER BY R.DF_NUM, ")
            + OrdreRecettes);
    DeclarerLecture(d.QrMontantsFactures, QStringLiteral("QrMontantsFactures"),
        SqlSommesDocumentsListesCase(ventes, QStringLiteral("SELECT DISTINCT R.DF_NUM FROM RECETTE R WHERE ") + PeriodeRecette));
    DeclarerLecture(d.QrRechAcompte, QStringLiteral("QrRechAcompte"),
        QStringLiteral("SELECT A.DF_FACT_ASS, A.DF_NUM, ") + ChampsRecette
            + QStringLiteral(" FROM FACTACT A JOIN RECETTE R ON R.DF_NUM = A.DF_NUM WHERE A.DF_REGLEE = 'T' AND ") + PeriodeRecette
            + QStringLiteral(" AND ") + SqlExisteLigneCase(ventes, QStringLiteral("A.DF_FACT_ASS"))
            + QStringLiteral(" ORDER BY A.DF_FACT_ASS, A.DF_NUM, ") + OrdreRecettes);
    DeclarerLecture(d.QrRechAcompte3, QStringLiteral("QrRechAcompte3"),
        QStringLiteral("SELECT A.DF_NUM, A.CLI_CODE, A.DF_TYPE_TVA, A.DF_DATE_ACT, ") + ChampsRecette
            + QStringLiteral(" FROM FACTACT A JOIN RECETTE R ON R.DF_NUM = A.DF_NUM WHERE ") + PeriodeRecette + QStringLiteral(" ORDER BY A.DF_NUM, ")
            + OrdreRecettes);
    DeclarerLecture(d.QrRechAA, QStringLiteral("QrRechAA"),
        QStringLiteral("SELECT F.DF_NUM, ") + ChampsRecette
            + QStringLiteral(" FROM FACTDEV F JOIN RECETTE R ON R.DF_NUM = F.DF_NUM WHERE F.DF_TYPE = 'AA' AND F.DF_REGLEE = 'T' "
                             "AND F.DF_DATE_REGLEE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ")
            + PeriodeRecette + QStringLiteral(" ORDER BY F.DF_NUM, ") + OrdreRecettes);
    // The accounting line of each receipt of the period, by the document it names.
    DeclarerLecture(d.QrRechLienRecette_TC, QStringLiteral("QrRechLienRecette_TC"),
        QStringLiteral("SELECT T.DF_NUM, T.RECETTE_ID, MIN(T.ID) AS ID FROM RECETTE R JOIN TRANSFERT_COMPTA T ON T.RECETTE_ID = R.ID WHERE ")
            + PeriodeRecette + QStringLiteral(" GROUP BY T.DF_NUM, T.RECETTE_ID"));
}

namespace {

// A receipt as the receipts-basis rows read it.
struct TRecetteLue {
    QString Document; // the document the receipt names, or the deposit's invoice
    QString Acompte; // the deposit, when any
    QString Type;
    int Id = 0;
    QString Client;
    QDate Date;
    double Ht = 0;
    double Tva = 0;
};

std::map<QString, std::vector<TRecetteLue>> RecettesParDocument(TQuery& R, const char* Document, const char* Acompte)
{
    std::map<QString, std::vector<TRecetteLue>> recettes;
    for (R.First(); !R.Eof(); R.Next()) {
        TRecetteLue r;
        r.Document = Champ(R, Document).AsString();
        if (Acompte)
            r.Acompte = Champ(R, Acompte).AsString();
        if (R.FindField(QStringLiteral("TYPE_DF")))
            r.Type = Champ(R, "TYPE_DF").AsString();
        r.Id = Champ(R, "ID").AsInteger();
        r.Client = Champ(R, "RC_CLI_CODE").AsString();
        r.Date = Champ(R, "RC_DATE").AsDateTime().date();
        r.Ht = Champ(R, "RC_MONTANT_HT").AsFloat();
        r.Tva = Champ(R, "RC_MONTANT_TVA").AsFloat();
        recettes[r.Document].push_back(r);
    }
    return recettes;
}

// The row of a receipt: its accounting line found by the document Piece names.
TLigneRapportDetaille LigneRecette(const TConstructionRapport& C, const TRecetteLue& R, const QString& Piece, const QString& Type)
{
    TLigneRapportDetaille ligne;
    ligne.Date = R.Date;
    ligne.TypeOpe = Type;
    ligne.Numero = C.LignesRecettes.value({Piece, R.Id});
    ligne.Client = C.Clients.value(R.Client);
    return ligne;
}

// Box 01 on the receipts basis: invoice by invoice, its receipts then those of its paid
// deposits; then the receipts with VAT of the other deposits, then those of the credit notes on
// deposits. The balance adds the amounts as received, each row shows its own to the cent.
void RecettesCase01(TMdRapportTauxTVA& Md, TConstructionRapport& C)
{
    C.Lire(Md.QrRecette);
    const auto factures = RecettesParDocument(Md.QrRecette, "DF_NUM", nullptr);
    C.Lire(Md.QrRechAcompte);
    const auto acomptes = RecettesParDocument(Md.QrRechAcompte, "DF_FACT_ASS", "DF_NUM");
    C.Lire(Md.QrMontantsFactures);
    QHash<QString, double> ventes;
    for (TQuery& q = Md.QrMontantsFactures; !q.Eof(); q.Next())
        ventes.insert(Champ(q, "DF_NUM").AsString(), Champ(q, "MONTANT").AsFloat());

    std::map<QString, bool> documents;
    for (const auto& [document, liste] : factures)
        documents[document] = true;
    for (const auto& [document, liste] : acomptes)
        documents[document] = true;
    QSet<QString> acomptesVus;
    for (const auto& [document, present] : documents) {
        if (const auto trouve = factures.find(document); trouve != factures.end())
            for (const TRecetteLue& r : trouve->second) {
                if (r.Type != QStringLiteral("FA") && r.Type != QStringLiteral("AV"))
                    continue;
                TLigneRapportDetaille ligne = LigneRecette(C, r, document, document.isEmpty() ? QString() : LibelleTypeDocument(r.Type));
                ligne.Description = document;
                // No more than what the document sells with VAT: its untaxed part is not in 01.
                double montant = r.Ht;
                const double vendu = ventes.value(document, r.Ht);
                if ((vendu >= 0) == (r.Ht >= 0) && std::fabs(vendu) < std::fabs(arrondi(r.Ht, 2)))
                    montant = vendu;
                ligne.Montant = arrondi(montant, 2);
                C.Ajouter(ligne, montant);
            }
        if (const auto trouve = acomptes.find(document); trouve != acomptes.end())
            for (const TRecetteLue& r : trouve->second) {
                TLigneRapportDetaille ligne = LigneRecette(C, r, document, QStringLiteral("Acompte"));
                ligne.Montant = arrondi(r.Ht, 2);
                C.Ajouter(ligne, r.Ht);
                acomptesVus.insert(r.Acompte);
            }
    }
    // A deposit already listed with its invoice is not listed twice.
    C.Lire(Md.QrRechAcompte3);
    for (const auto& [acompte, liste] : RecettesParDocument(Md.QrRechAcompte3, "DF_NUM", nullptr))
        for (const TRecetteLue& r : liste)
            if (r.Tva > 0 && !acomptesVus.contains(acompte)) {
                TLigneRapportDetaille ligne = LigneRecette(C, r, acompte, QStringLiteral("Acompte"));
                ligne.Montant = arrondi(r.Ht, 2);
                C.Ajouter(ligne, r.Ht);
            }
    C.Lire(Md.QrRechAA);
    for (const auto& [avoir, liste] : RecettesParDocument(Md.QrRechAA, "DF_NUM", nullptr))
        for (const TRecetteLue& r : liste) {
            TLigneRapportDetaille ligne = LigneRecette(C, r, avoir, QStringLiteral("Avoir d'acompte"));
            ligne.Montant = arrondi(r.Ht, 2);
            C.Ajouter(ligne, r.Ht);
        }
}

// Box 05 on the receipts basis, after its lines: the receipts without VAT of every deposit,
// on the deposit's own date, customer and VAT code.
void AcomptesSansTVA(TMdRapportTauxTVA& Md, TConstructionRapport& C)
{
    TQuery& q = Md.QrRechAcompte3;
    C.Lire(q);
    for (q.First(); !q.Eof(); q.Next()) {
        if (Champ(q, "RC_MONTANT_TVA").AsFloat() != 0)
            continue;
        const QString acompte = Champ(q, "DF_NUM").AsString();
        TLigneRapportDetaille ligne;
        ligne.Date = Champ(q, "DF_DATE_ACT").AsDateTime().date();
        ligne.TypeOpe = QStringLiteral("Acompte");
        ligne.Numero = C.LignesRecettes.value({acompte, Champ(q, "ID").AsInteger()});
        ligne.Description = QStringLiteral("Règlement acompte non rattaché");
        ligne.Client = C.Clients.value(Champ(q, "CLI_CODE").AsString());
        ligne.LibelleTVA = C.LibellesTVA.value(Champ(q, "DF_TYPE_TVA").AsString());
        ligne.Montant = arrondi(Champ(q, "RC_MONTANT_HT").AsFloat(), 2);
        C.Ajouter(ligne, ligne.Montant);
    }
}

} // namespace

TSQuery& TMdRapportTauxTVA::QrCase(const QString& Nom)
{
    return *cases_.at(Nom);
}

void TMdRapportTauxTVA::ConstruireRapport(const std::function<void(const TLigneRapportDetaille&)>& Ligne)
{
    TMdRapportTauxTVA& d = *this;
    TConstructionRapport c;
    c.Sortie = Ligne;
    const bool encaissement = ParamGeneraux->WGestionTVA() != QStringLiteral("D");
    const QVariant debut = DateDebut(), fin = DateFin();
    c.Lire = [&](TQuery& Requete) { donnees::Rouvrir(Requete, {{"DATE_DEBUT", debut}, {"DATE_FIN", fin}}); };
    // The rates the database gives, asked once for each code met.
    QHash<QString, double> taux;
    c.TauxDe = [&taux](const QString& Code) {
        const auto trouve = taux.constFind(Code);
        return trouve != taux.constEnd() ? *trouve : *taux.insert(Code, MdBaseFactDev->RechTauxTVA(Code));
    };
    LireReferencesRapport(c, d.QrClient, d.QrFournisseur, d.QrTVA, encaissement ? d.QrLienFactEcrComptaE : d.QrLienFactEcrCompta);
    if (encaissement) {
        c.Lire(d.QrRechLienRecette_TC);
        for (TQuery& q = d.QrRechLienRecette_TC; !q.Eof(); q.Next())
            c.LignesRecettes.insert({Champ(q, "DF_NUM").AsString(), Champ(q, "RECETTE_ID").AsInteger()}, Champ(q, "ID").AsInteger());
    }

    for (const TCaseRapport& boite : CasesRapport()) {
        c.Titre = QString::fromUtf8(boite.Titre);
        c.Solde = 0;
        const bool case01 = boite.Sources.front().Requete == std::string_view("01");
        if (encaissement && case01) {
            RecettesCase01(d, c);
            continue;
        }
        for (const TSourceRapport& source : boite.Sources)
            AjouterEcritures(c, d.QrCase(NomRequete(source, encaissement)),
                {source.Tiers, FiltreCase(QLatin1StringView(source.Requete)).Sens, boite.AvecTaux, QString()});
        if (encaissement && boite.Sources.front().Requete == std::string_view("05"))
            AcomptesSansTVA(d, c);
    }
}
