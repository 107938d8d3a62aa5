// The VAT of a sales document by rate, the one rule of the screen, the print, the stored totals
// and the posting: each rate's VAT rounded once to the cent, the document's VAT their sum. Each
// document is typed, saved and validated as the entry screen does it, then printed through its
// layout; amounts are compared in cents.
#include "FacturesFixture.h"

#include "ChargementDocument.h"
#include "EditionVente.h"
#include "MiseEnPageVente.h"
#include "OutilsDonnees.h"
#include "RegistreRempli.h"
#include "TotauxDocument.h"
#include "UStdCom1Fiche.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

struct LigneSaisie {
    double Quantite, Prix;
    const char* CodeTVA;
    const char* TypeRemise = "A";
    double Remise = 0;
    const char* TypeArt = "Services";
};

struct DocumentSaisi {
    bool TTC = false;
    const char* TypeRemise = "A";
    double Remise = 0;
    std::vector<LigneSaisie> Lignes;
    double FraisDossier = 0, FraisPort = 0;
    const char *CodeDossier = "03", *CodePort = "03";
    const char *RemFDD = "F", *RemFDP = "F";
};

// What one document shows, prints, stores and posts.
struct Releve {
    long long Ecran = 0; // the VAT of the totals panel
    std::vector<std::pair<QString, long long>> Lignes; // each printed rate: its code and VAT
    long long TotalImprime = 0;
    long long Stocke = 0; // DF_MONTANT_TVA
    std::map<QString, long long> Comptabilise; // the VAT credited by code
};

// "1 234,56 €" as cents.
long long Centimes(QString Texte)
{
    Texte.remove(QChar(0x20AC)).remove(QLatin1Char(' ')).remove(QChar(0xA0)).remove(QChar(0x202F));
    Texte.replace(QLatin1Char(','), QLatin1Char('.'));
    return std::llround(Texte.toDouble() * 100);
}

struct VentilationTVA : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        assujetti(QDate(2026, 1, 1));
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        md->VueSaisie = &saisie;
        md->VueListe = &liste;
    }

    QString compteTVA(const char* Code)
    {
        return valeur(
            QStringLiteral("SELECT CODE_TVA_COLL_ENCAISS FROM TVA WHERE DF_TYPE_TVA = :C"), {{QStringLiteral("C"), QString::fromLatin1(Code)}})
            .toString();
    }

    // Typed on the entry screen's module, saved and validated as its finalising does it.
    QString saisirEtValider(const DocumentSaisi& Doc, Releve& R)
    {
        nouveauDocument(QStringLiteral("FA"));
        TDataSet& entete = md->TblFactures;
        donnees::Champ(entete, "CLI_CODE").SetAsString(QStringLiteral("CL00001"));
        donnees::Champ(entete, "COD_CIV").SetAsString(QStringLiteral("PP"));
        donnees::Champ(entete, "CLI_RAISOC").SetAsString(QStringLiteral("Durand"));
        donnees::Champ(entete, "FACTURER_TTC").SetAsString(Doc.TTC ? QStringLiteral("T") : QStringLiteral("F"));

        // As the list creates a document and opens its entry screen.
        ChargerLignesDocument(*md);
        TSQuery& options = md->TblFactOpt;
        donnees::Rouvrir(options, {{"DF_NUM", donnees::Champ(entete, "DF_NUM").AsString()}, {"DF_TYPE", QStringLiteral("FA")}});
        if (options.IsEmpty())
            options.Append();
        else
            options.Edit();
        donnees::Champ(options, "DF_FRAIS_DOSSIER").SetAsFloat(Doc.FraisDossier);
        donnees::Champ(options, "DF_TYPE_TVA_DOSSIER").SetAsString(QString::fromLatin1(Doc.CodeDossier));
        donnees::Champ(options, "COMPTE_COMPTA_FDD").SetAsString(QStringLiteral("7085100000"));
        donnees::Champ(options, "COMPTE_TVA_FDD").SetAsString(compteTVA(Doc.CodeDossier));
        donnees::Champ(options, "DF_FRAIS_PORT").SetAsFloat(Doc.FraisPort);
        donnees::Champ(options, "DF_TYPE_TVA_PORT").SetAsString(QString::fromLatin1(Doc.CodePort));
        donnees::Champ(options, "COMPTE_COMPTA_FDP").SetAsString(QStringLiteral("7085100000"));
        donnees::Champ(options, "COMPTE_TVA_FDP").SetAsString(compteTVA(Doc.CodePort));
        donnees::Champ(options, "REM_FDD").SetAsString(QString::fromLatin1(Doc.RemFDD));
        donnees::Champ(options, "REM_FDP").SetAsString(QString::fromLatin1(Doc.RemFDP));
        options.Post();

        // The lines go through their rules; the panel, refreshed at each one, is read once at the end.
        md->VueSaisie = nullptr;
        TClientDataSet& lignes = md->CdsLigFactAff;
        for (const LigneSaisie& l : Doc.Lignes) {
            lignes.Append();
            donnees::Champ(lignes, "ART_DESIGNATION").SetAsString(QStringLiteral("Ligne libre"));
            donnees::Champ(lignes, "TYPE_ART").SetAsString(QString::fromLatin1(l.TypeArt));
            donnees::Champ(lignes, "DF_TYPE_TVA").SetAsString(QString::fromLatin1(l.CodeTVA));
            donnees::Champ(lignes, "CODE_COMPTA").SetAsString(QStringLiteral("7060300000"));
            donnees::Champ(lignes, "ARt_QTE").SetAsFloat(l.Quantite);
            donnees::Champ(lignes, Doc.TTC ? "ART_PU" : "ART_PU_HT").SetAsFloat(l.Prix);
            donnees::Champ(lignes, "DF_TYPE_REMISE").SetAsString(QString::fromLatin1(l.TypeRemise));
            donnees::Champ(lignes, "DF_REMISE").SetAsFloat(l.Remise);
            lignes.Post();
        }
        md->VueSaisie = &saisie;
        donnees::Champ(entete, "DF_TYPE_REMISE").SetAsString(QString::fromLatin1(Doc.TypeRemise));
        donnees::Champ(entete, "DF_REMISE").SetAsFloat(Doc.Remise);
        md->CalculRemiseDocument();
        md->AfficherPanneauTotaux();
        R.Ecran = Centimes(saisie.texte(QStringLiteral("HCTotalTVA")));

        messages.clear();
        messages.answer(true); // the validation
        dateValidation(Jour);
        EXPECT_TRUE(ExecuterCommande([&] { md->FinaliserDocument(); })) << messages.calls().size();
        return donnees::Champ(entete, "DF_NUM").AsString();
    }

    // The document printed on paper through its layout, as its list prints it.
    void imprimer(const QString& Num, Releve& R)
    {
        ouvrirDocument(Num, QStringLiteral("FA"));
        if (HasFatalFailure())
            return;
        md->RemplirLignesEdition();
        const TMiseEnPage papier = ChoixMiseEnPage(QStringLiteral("FA"), true, false, TSortieEdition::Papier);
        papier.TrierLignes();
        const std::unique_ptr<TEditionVente> edition = papier.Creer(*md, false, {});
        edition->QRFactDev.Preparer();
        const auto imprime = [&](const QString& Nom) {
            const auto impressions = edition->QRFactDev.Releve().Impressions(Nom);
            return impressions.empty() ? QString() : impressions.front().Texte;
        };
        for (size_t i = 0; i < TabTVA.size(); ++i)
            R.Lignes.emplace_back(TabTVA[i].CodeTVA, Centimes(imprime(QStringLiteral("MntTVA%1").arg(i + 1))));
        R.TotalImprime = Centimes(imprime(QStringLiteral("MntTVA")));
    }

    Releve relever(const DocumentSaisi& Doc)
    {
        Releve r;
        const QString num = saisirEtValider(Doc, r);
        imprimer(num, r);

        r.Stocke = std::llround(
            valeur(QStringLiteral("SELECT DF_MONTANT_TVA FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), num}}).toDouble() * 100);
        for (const QString& l :
            lignes(QStringLiteral("SELECT DF_TYPE_TVA, CAST(ROUND(SUM(COALESCE(MONTANT_CREDIT, 0) - COALESCE(MONTANT_DEBIT, 0)) * 100) "
                                  "AS BIGINT) FROM TRANSFERT_COMPTA WHERE DF_NUM = :N AND CODE_COMPTE STARTING WITH '4457' "
                                  "GROUP BY DF_TYPE_TVA"),
                {{QStringLiteral("N"), num}})) {
            const QStringList c = l.split(QLatin1Char(' '));
            r.Comptabilise[c[0]] = c[1].toLongLong();
        }
        return r;
    }

    // The printed rates add up to the printed total, which the screen showed and the header
    // stores; the posting credits each rate what it printed.
    void verifier(const Releve& R)
    {
        long long somme = 0;
        std::map<QString, long long> imprimes;
        for (const auto& [code, tva] : R.Lignes) {
            somme += tva;
            if (tva != 0)
                imprimes[code] = tva;
        }
        EXPECT_EQ(somme, R.TotalImprime);
        EXPECT_EQ(R.Ecran, R.TotalImprime);
        EXPECT_EQ(R.Stocke, R.TotalImprime);
        std::map<QString, long long> comptabilises;
        for (const auto& [code, tva] : R.Comptabilise)
            if (tva != 0)
                comptabilises[code] = tva;
        EXPECT_EQ(comptabilises, imprimes);
    }
};

} // namespace

TEST_F(VentilationTVA, TwoHalfCentRatesPrintAndPostTheirOwnRoundedVAT)
{
    // 0.5 x 25.05 at 20 % bears 2.505, 0.5 x 24.50 at 10 % 1.225.
    const Releve r = relever({.Lignes = {{0.5, 25.05, "03"}, {0.5, 24.50, "02"}}});
    verifier(r);
    EXPECT_EQ(r.Lignes, (std::vector<std::pair<QString, long long>>{{QStringLiteral("03"), 251}, {QStringLiteral("02"), 123}}));
    EXPECT_EQ(r.TotalImprime, 374);
    EXPECT_EQ(r.Comptabilise, (std::map<QString, long long>{{QStringLiteral("03"), 251}, {QStringLiteral("02"), 123}}));
}

TEST_F(VentilationTVA, RandomDocumentsAgreeOnScreenOnPaperInTheirTotalsAndInTheirPosting)
{
    std::mt19937 hasard(53);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    const char* const codes[] = {"03", "02", "01", "04", "05"};
    const double quantites[] = {0.5, 1, 1, 2, 3, 0.25, 1.5, 7, 0.333};
    // Each document is typed line by line through the screen's rules: a dozen keeps the run short.
    for (int n = 0; n < 12; ++n) {
        DocumentSaisi doc;
        doc.TTC = entre(0, 1) == 1;
        std::vector<const char*> taux(std::begin(codes), std::end(codes));
        std::shuffle(taux.begin(), taux.end(), hasard);
        taux.resize(size_t(entre(1, 4)));
        const int nombre = entre(1, 50);
        double brut = 0;
        for (int i = 0; i < nombre; ++i) {
            LigneSaisie l{quantites[entre(0, 8)], entre(1, 40000) / 100.0, taux[size_t(entre(0, int(taux.size()) - 1))]};
            switch (entre(0, 4)) {
            case 0:
                l.TypeRemise = "P";
                l.Remise = entre(1, 30);
                break;
            case 1:
                l.TypeRemise = "M";
                l.Remise = std::min(l.Quantite * l.Prix / 2, entre(1, 500) / 100.0);
                break;
            default:
                break;
            }
            l.TypeArt = entre(0, 2) == 0 ? "Biens" : "Services";
            brut += l.Quantite * l.Prix / 2;
            doc.Lignes.push_back(l);
        }
        switch (entre(0, 2)) {
        case 0:
            doc.TypeRemise = "P";
            doc.Remise = entre(1, 2000) / 100.0;
            break;
        case 1:
            // Never more than the document: a negative one is refused.
            doc.TypeRemise = "M";
            doc.Remise = std::min(std::floor(brut * 50) / 100, entre(1, 1000) / 100.0);
            break;
        default:
            break;
        }
        if (entre(0, 1) == 1)
            doc.FraisDossier = entre(1, 5000) / 100.0;
        if (entre(0, 1) == 1)
            doc.FraisPort = entre(1, 5000) / 100.0;
        doc.CodeDossier = taux[size_t(entre(0, int(taux.size()) - 1))];
        doc.CodePort = codes[entre(0, 4)];
        doc.RemFDD = entre(0, 1) == 1 ? "T" : "F";
        doc.RemFDP = entre(0, 1) == 1 ? "T" : "F";

        SCOPED_TRACE(n);
        verifier(relever(doc));
        if (HasFailure())
            break;
    }
}
