// A year of operations posted by the program's own postings: sales at every rate, exempt and
// exported, credit notes, expenses, a fixed asset, intra-community purchases, part and full
// receipts. Each quarter's return, on either basis, is computed and posted; every box equals what
// this test computes from the operations themselves with the formulas of the form.

#include "CalculComptabilite.h"
#include "DeclaTVAFixture.h"
#include "DeclarationModule.h"
#include "MParamComp.h"
#include "OperationsTVA.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <map>

namespace {

struct Vente {
    const char* Code;
    const char* Compte;
    double Taux;
};

const Vente Ventes[]
    = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

// The boxes of a quarter as the form defines them, from the operations.
using Reference = std::map<std::string, double>;

class CalculIndependant : public DeclaTVAFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, :G, 'F', 'Trimestrielle')"),
            {{QStringLiteral("G"), QString::fromLatin1(GetParam())}});
    }
    void SetUp() override
    {
        DeclaTVAFixture::SetUp();
        parametres_ = std::make_unique<TMdParamComp>();
        MdParamComp = parametres_.get();
        Entreprise->SetAssujettiTVA(true);
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        parametres_.reset();
        DeclaTVAFixture::TearDown();
    }
    bool encaissement() const { return QString::fromLatin1(GetParam()) != QStringLiteral("D"); }
    static int trimestre(const QDate& Jour) { return (Jour.month() - 1) / 3; }

    void facture(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht)
    {
        const double tva = arrondi(Ht * V.Taux, 2);
        operations_.Document(Num, Type, Date, V.Code, V.Compte, V.Taux, Ht);
        const double signe = QString::fromLatin1(Type) == QStringLiteral("AV") ? -1 : 1;
        if (!encaissement())
            ajouterVente(trimestre(Date), V, signe * Ht, signe * tva);
    }
    // A receipt of a part of a document, with its amount before tax and its VAT as the payment
    // window stores them.
    void recette(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht)
    {
        const double tva = arrondi(Ht * V.Taux, 2);
        operations_.Recette(Num, Type, Date, V.Taux, Ht);
        if (encaissement())
            ajouterVente(trimestre(Date), V, Ht, tva);
    }
    void ajouterVente(int T, const Vente& V, double Ht, double Tva)
    {
        Reference& r = attendu_[T];
        const std::string code = V.Code;
        if (code == "10")
            r["04"] += Ht;
        else if (code == "00")
            r["05"] += Ht;
        else {
            r["01"] += Ht;
            const std::string ligne = code == "03" ? "08" : code == "02" ? "9B" : "09";
            r[ligne] += Ht;
            r[ligne + "T"] += Tva;
        }
    }
    // An expense of one line: its account, VAT code and place decide the boxes it fills.
    void depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire)
    {
        const double taux = std::string(Code) == "43" || std::string(Code) == "03" || std::string(Code) == "23" ? 0.2 : 0;
        const double tva = arrondi(Ht * taux, 2);
        operations_.Depense(Date, Compte, Code, taux, Ht, Intracommunautaire);
        Reference& r = attendu_[trimestre(Date)];
        if (Intracommunautaire) {
            r["03"] += Ht;
            r["08"] += Ht;
            r["08T"] += tva;
            r["17"] += tva;
            r["20"] += tva;
        } else
            r[std::string(Code) == "23" ? "19" : "20"] += tva;
    }

    // The year generated: in each quarter, sales at every rate with a credit note, their
    // receipts in part in the quarter and the rest in the next, expenses, an asset and an
    // intra-community purchase.
    void generer()
    {
        int numero = 0;
        for (int t = 0; t < 4; ++t) {
            const QDate debut(2025, t * 3 + 1, 1);
            for (const Vente& v : Ventes) {
                const double ht = 200 * (t + 2) + (v.Taux == 0.1 ? 400 : 0);
                const QString fa = QStringLiteral("FA-%1").arg(++numero);
                facture(fa, "FA", debut.addDays(9), v, ht);
                recette(fa, "FA", debut.addDays(20), v, ht / 2);
                // The other half in the next quarter, when there is one in the year.
                if (t < 3)
                    recette(fa, "FA", debut.addMonths(3).addDays(5), v, ht / 2);
                const QString av = QStringLiteral("AV-%1").arg(numero);
                facture(av, "AV", debut.addDays(40), v, 200);
                // Its refund, which the receipts book holds below zero.
                recette(av, "AV", debut.addDays(45), v, -200);
            }
            depense(debut.addDays(15), "6064000000", "03", 300 + 100 * t, false);
            depense(debut.addDays(16), "2183000000", "23", 1000, false);
            depense(debut.addDays(17), "6064000000", "43", 500, true);
        }
    }

    TCases calculer(int Id, const QDate& Debut, const QDate& Fin)
    {
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        donnees::Rouvrir(md->TblListeDeclaTVA);
        if (encaissement())
            calculerEncaissement(Id, Debut, Fin);
        else
            calculerDebit(Id, Debut, Fin);
        TCases cases;
        for (int i = 0; i < md->TblDeclaTVA.FieldCount(); ++i)
            if (md->TblDeclaTVA.Fields(i).FieldName().startsWith(QStringLiteral("CASE_")))
                cases.insert(md->TblDeclaTVA.Fields(i).FieldName(), md->TblDeclaTVA.Fields(i).AsFloat());
        return cases;
    }
    // The return stored and posted as its generation does.
    void poster(int Id, const QDate& Debut, const QDate& Fin)
    {
        const auto c = [this](const char* Nom) { return champ(Nom); };
        md->TblDeclaTVA.Post();
        md->TblListeDeclaTVA.Edit();
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("ETAT")).SetAsString(QString::fromUtf8("Déclarée"));
        md->TblListeDeclaTVA.Post();
        ExecuterProcedure(md->SpTransfertComptaTVA,
            {{"EXERCICE", 1}, {"DATE_DEBUT", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"DATE_DECLARATION", Fin.startOfDay()},
                {"NATURE", QString::fromUtf8("TVA déclarée")}, {"WMNT_CASE_32", c("CASE_32") + c("CASE_32J")}, {"WMNT_CASE_32A", c("CASE_32A")},
                {"WMNT_CASE_25", c("CASE_25")}, {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0}, {"WMNT_CASE_27A", c("CASE_27A")},
                {"ID_TVA", double(Id)}});
    }

    std::map<int, Reference> attendu_;
    std::unique_ptr<TMdParamComp> parametres_;
    TOperationsTVA operations_{*this};
};

TEST_P(CalculIndependant, EveryBoxOfEachQuarterIsWhatTheOperationsMake)
{
    generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    double credit = 0;
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t + 1);
        const QDate debut(2025, t * 3 + 1, 1);
        const QDate fin = debut.addMonths(3).addDays(-1);
        const TCases cases = calculer(t + 1, debut, fin);
        Reference r = attendu_[t];
        // The lines of the form, from the reference's own boxes.
        r["16"] = r["08T"] + r["09T"] + r["9BT"];
        r["22"] = credit;
        r["23"] = r["19"] + r["20"] + r["22"];
        r["25"] = std::max(r["23"] - r["16"], 0.0);
        r["28"] = std::max(r["16"] - r["23"], 0.0);
        r["27"] = r["25"];
        r["32"] = r["28"];
        for (const char* code :
            {"01", "03", "04", "05", "08", "08T", "09", "09T", "9B", "9BT", "16", "17", "19", "20", "22", "23", "25", "27", "28", "32"}) {
            EXPECT_NEAR(
                ValeurCase(cases, QString::fromLatin1(code)) + ValeurCase(cases, QString::fromLatin1(code), QStringLiteral("J")), r[code], 0.005)
                << code;
        }
        credit = arrondi(r["27"], 0);
        poster(t + 1, debut, fin);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, CalculIndependant, ::testing::Values("D", "E"));

} // namespace
