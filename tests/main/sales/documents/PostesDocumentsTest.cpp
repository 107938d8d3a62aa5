// The new documents of the roads other than the entry screen's save, made by two workstations at
// once: a duplication from the list, a credit note of an invoice with the credit notes of its
// deposits, an invoice made from a quote, the deposit an invoice's save makes and a deposit
// written from the deposits module. Each draws its numbers in the
// transaction that writes the document, its series locked for it, so every series runs without a
// hole or a double and no write is refused; a write rolled back gives its numbers back, and a
// deposit shows no number before it is written. The test program starts itself again as the
// other workstations, each with its own attachment.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "Globales.h"
#include "MFactures_AC.h"
#include "MessagesSousVerrou.h"
#include "OutilsDonnees.h"
#include "RegistreRempli.h"
#include "UStdCom1Fiche.h"

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

constexpr int Tours = 12;

struct PostesDocuments : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = 'AV-AAAA-', PREF_FACT_AA = 'AA-AAAA-', PREF_FACT_D = 'AC-AAAA-'"));
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    }
    void TearDown() override
    {
        MdFactures_AC = nullptr;
        ac.reset();
        Factures::TearDown();
    }

    std::unique_ptr<QProcess> poste(const QStringList& Tache) { return DemarrerAutrePoste(base().Location, "AutrePosteDocuments.Works", Tache); }
    // No document left of an earlier road.
    void vider()
    {
        for (const char* table : {"LIGNE_DF", "FACTOPT", "FACTDEV", "FACTACT"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    QString erreurs() { return messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')); }

    // The draft invoice a duplication copies, of one line.
    void source()
    {
        document(QStringLiteral("MODELE"), QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}});
    }
    // Draft invoices Poste-1 to Poste-Nombre to credit, each with a validated deposit D-Poste-i.
    void aCrediter(const QString& Poste, int Nombre)
    {
        for (int i = 1; i <= Nombre; ++i) {
            const QString numero = QStringLiteral("%1-%2").arg(Poste).arg(i);
            document(numero, QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}});
            inserer(QStringLiteral("FACTACT"),
                {{QStringLiteral("DF_NUM"), QStringLiteral("D-") + numero}, {QStringLiteral("ID_EXERCICE"), 1},
                    {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour},
                    {QStringLiteral("DF_MONTANT"), 20.0}, {QStringLiteral("DF_MONTANT_HT"), 20.0}, {QStringLiteral("DF_FACT_ASS"), numero},
                    {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
                    {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_AC_AV_ASS"), QString()},
                    {QStringLiteral("CREATION"), QStringLiteral("A")}});
        }
    }

    // The roads, each making its Rang-th document (from 1) as the list or the module makes it.
    void dupliquer(int)
    {
        nouveauModule();
        ouvrirListe(QStringLiteral("FA"));
        md->DupliquerDocument(QStringLiteral("MODELE"), QStringLiteral("FA"), Jour, 1);
    }
    void crediter(const QString& Poste, int Rang)
    {
        nouveauModule();
        ouvrirListe(QStringLiteral("FA"));
        ASSERT_TRUE(md->TblFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("%1-%2").arg(Poste).arg(Rang)));
        EXPECT_FALSE(md->AvoirFacture(Jour, false).isEmpty());
    }
    // Quotes Poste-1 to Poste-Nombre to invoice, or invoices to take a deposit, each of one line.
    void documents(const QString& Type, const QString& Poste, int Nombre)
    {
        for (int i = 1; i <= Nombre; ++i)
            document(QStringLiteral("%1-%2").arg(Poste).arg(i), Type, {{1, 100, 120}},
                {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ECHEANCE"), Jour}});
    }
    void facturer(const QString& Poste, int Rang)
    {
        nouveauModule();
        ouvrirListe(QStringLiteral("DV"));
        ASSERT_TRUE(md->TblFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("%1-%2").arg(Poste).arg(Rang)));
        EXPECT_FALSE(md->FacturerDocument(Jour, false).isEmpty());
    }
    // The deposit an invoice's save makes for it: cached without a number, written with the
    // invoice posted again.
    void deposerSurFacture(const QString& Poste, int Rang)
    {
        const QString facture = QStringLiteral("%1-%2").arg(Poste).arg(Rang);
        nouveauModule();
        ouvrirDocument(facture, QStringLiteral("FA"));
        donnees::Rouvrir(md->QrRechFactAC, {{"DF_FACT_ASS", facture}});
        TSQuery& acompte = md->QrRechFactAC;
        acompte.Append();
        const ParametresSql valeurs = {{QStringLiteral("DF_NUM"), NumTemporaire}, {QStringLiteral("DF_FACT_ASS"), facture},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("DF_DATE_ACT"), QDateTime(Jour, QTime())}, {QStringLiteral("CREATION"), QStringLiteral("A")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("F")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}};
        for (const auto& [nom, v] : valeurs)
            acompte.FieldByName(nom).SetValue(v);
        acompte.Post();
        EXPECT_TRUE(acompte.FieldByName(QStringLiteral("DF_NUM")).DisplayText().isEmpty());
        md->TblFactures.Edit();
        md->TblFactures.Post();
    }
    // A deposit of the customer alone, as the deposits list makes one: it waits without a number.
    void deposer(int)
    {
        ac = std::make_unique<TMdFactures_AC>();
        MdFactures_AC = ac.get();
        ac->OuvrirAcomptes();
        TSQuery& acompte = ac->QrFactureAC;
        acompte.Append();
        const ParametresSql valeurs = {{QStringLiteral("DF_NUM"), NumTemporaire}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_DATE_ACT"), QDateTime(Jour, QTime())}, {QStringLiteral("DF_FACT_ASS"), NumTempo},
            {QStringLiteral("CREATION"), QStringLiteral("M")}, {QStringLiteral("BANQUE"), QStringLiteral("BNP")},
            {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("RECETTE_ID"), 0}, {QStringLiteral("DF_MONTANT"), 30.0}};
        for (const auto& [nom, v] : valeurs)
            acompte.FieldByName(nom).SetValue(v);
        EXPECT_TRUE(acompte.FieldByName(QStringLiteral("DF_NUM")).DisplayText().isEmpty());
        ac->EnregistrerAcompte(false);
    }
    // Runs the road named for the workstation Poste, its Rang-th document.
    bool faire(const QString& Route, const QString& Poste, int Rang)
    {
        messages.clear();
        return ExecuterCommande([&] {
            if (Route == QLatin1String("duplication"))
                dupliquer(Rang);
            else if (Route == QLatin1String("avoir"))
                crediter(Poste, Rang);
            else if (Route == QLatin1String("facturation"))
                facturer(Poste, Rang);
            else if (Route == QLatin1String("acompte_facture"))
                deposerSurFacture(Poste, Rang);
            else
                deposer(Rang);
        });
    }

    // The numbers of the series stored in the table (of the kind, for FACTDEV), in order.
    QString numeros(const char* Table, const char* Prefixe)
    {
        const bool documents = QLatin1String(Table) == QLatin1String("FACTDEV");
        ParametresSql parametres = {{QStringLiteral("P"), QString::fromLatin1(Prefixe)}};
        if (documents)
            parametres.push_back({QStringLiteral("T"), QString::fromLatin1(Prefixe).left(2)});
        return valeur(QStringLiteral("SELECT LIST(DF_NUM, ' ') FROM (SELECT DF_NUM FROM %1 WHERE DF_NUM STARTING WITH :P%2 ORDER BY DF_NUM)")
                          .arg(QLatin1String(Table), documents ? QStringLiteral(" AND DF_TYPE = :T") : QString()),
            parametres)
            .toString();
    }

    std::unique_ptr<TMdFactures_AC> ac;
};

struct AutrePosteDocuments : PostesDocuments { };

// A series a road fills: the table of its numbers and their prefix.
struct TSerie {
    const char* Table;
    const char* Prefixe;
};

// Each road with what it needs stored first for Nombre documents of each workstation, and the
// series it fills.
struct TRoute {
    const char* Nom;
    std::function<void(PostesDocuments&, int Nombre)> Preparer;
    std::vector<TSerie> Series;
};

const TRoute Routes[] = {
    {"duplication", [](PostesDocuments& t, int) { t.source(); }, {{"FACTDEV", "FA-2026-"}}},
    {"avoir",
        [](PostesDocuments& t, int Nombre) {
            t.aCrediter(QStringLiteral("A"), Nombre);
            t.aCrediter(QStringLiteral("B"), Nombre);
        },
        {{"FACTDEV", "AV-2026-"}, {"FACTDEV", "AA-2026-"}}},
    {"facturation",
        [](PostesDocuments& t, int Nombre) {
            t.documents(QStringLiteral("DV"), QStringLiteral("A"), Nombre);
            t.documents(QStringLiteral("DV"), QStringLiteral("B"), Nombre);
        },
        {{"FACTDEV", "FA-2026-"}}},
    {"acompte_facture",
        [](PostesDocuments& t, int Nombre) {
            t.documents(QStringLiteral("FA"), QStringLiteral("A"), Nombre);
            t.documents(QStringLiteral("FA"), QStringLiteral("B"), Nombre);
        },
        {{"FACTACT", "AC-2026-"}}},
    {"acompte", [](PostesDocuments&, int) {}, {{"FACTACT", "AC-2026-"}}},
};

// The series of the road as stored, and as they run without a hole with Nombre numbers each.
QStringList Stockees(PostesDocuments& Test, const TRoute& Route)
{
    QStringList series;
    for (const TSerie& serie : Route.Series)
        series << Test.numeros(serie.Table, serie.Prefixe);
    return series;
}
QStringList Continues(const TRoute& Route, int Nombre)
{
    QStringList series;
    for (const TSerie& serie : Route.Series)
        series << PostesDocuments::serie(serie.Prefixe, Nombre);
    return series;
}

} // namespace

// The other workstation: makes its documents only when a test starts it.
TEST_F(AutrePosteDocuments, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    ASSERT_EQ(tache.size(), 3);
    for (int i = 1; i <= tache[2].toInt(); ++i)
        ASSERT_TRUE(faire(tache[0], tache[1], i)) << erreurs().toStdString();
}

TEST_F(PostesDocuments, TwoWorkstationsMakingDocumentsAtOnceFillEachSeriesWithoutAHoleOrARefusal)
{
    for (const TRoute& route : Routes) {
        SCOPED_TRACE(route.Nom);
        vider();
        route.Preparer(*this, Tours);
        auto a = poste({QString::fromLatin1(route.Nom), QStringLiteral("A"), QString::number(Tours)});
        auto b = poste({QString::fromLatin1(route.Nom), QStringLiteral("B"), QString::number(Tours)});
        AttendreAutrePoste(*a);
        AttendreAutrePoste(*b);
        EXPECT_EQ(Stockees(*this, route), Continues(route, 2 * Tours));
    }
}

TEST_F(PostesDocuments, AWriteRolledBackGivesItsNumbersBackToTheNext)
{
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_ECRITURE 'Ecriture refusée'"));
    for (const TRoute& route : Routes) {
        SCOPED_TRACE(route.Nom);
        vider();
        route.Preparer(*this, 2);
        const QString nom = QString::fromLatin1(route.Nom);
        // The write fails once its numbers are drawn: nothing lands, its numbers with it.
        sql(QStringLiteral("CREATE TRIGGER TEST_ECRITURE FOR FACTDEV BEFORE INSERT AS BEGIN EXCEPTION E_TEST_ECRITURE; END"));
        sql(QStringLiteral("CREATE TRIGGER TEST_ECRITURE_AC FOR FACTACT BEFORE INSERT AS BEGIN EXCEPTION E_TEST_ECRITURE; END"));
        EXPECT_FALSE(faire(nom, QStringLiteral("A"), 1));
        EXPECT_EQ(erreurs(), QStringLiteral("Ecriture refusée"));
        EXPECT_FALSE(base().InTransaction());
        EXPECT_EQ(Stockees(*this, route), Continues(route, 0));
        // A deposit not written waits without its number.
        if (ac) {
            EXPECT_EQ(ac->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).AsString(), NumTemporaire);
        }
        sql(QStringLiteral("DROP TRIGGER TEST_ECRITURE"));
        sql(QStringLiteral("DROP TRIGGER TEST_ECRITURE_AC"));

        for (int rang : {1, 2})
            ASSERT_TRUE(faire(nom, QStringLiteral("A"), rang)) << erreurs().toStdString();
        EXPECT_EQ(Stockees(*this, route), Continues(route, 2));
        // Written, it shows the number it got.
        if (ac) {
            EXPECT_EQ(ac->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).DisplayText(), QStringLiteral("AC-2026-00002"));
        }
        MdFactures_AC = nullptr;
        ac.reset();
    }
}

TEST_F(PostesDocuments, ANumberThePatternCannotGiveIsTypedByHandWithNoSeriesLocked)
{
    source();
    document(QStringLiteral("FA-2026-12B"), QStringLiteral("FA"), {{1, 10, 12}});
    MessagesSousVerrou vus;
    bool sousVerrou = true;
    SaisirNumero(sousVerrou, QStringLiteral("FA-MAIN-1"));
    EXPECT_TRUE(ExecuterCommande([&] { dupliquer(1); }));
    ExpectModalStepsDone();
    EXPECT_EQ(vus.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Calcul impossible du numéro de facture, vous allez être redirigé vers la "
                                   "saisie manuelle du numéro de facture")});
    EXPECT_EQ(vus.sousVerrou, QList<bool>{false});
    EXPECT_FALSE(sousVerrou);
    EXPECT_EQ(numeros("FACTDEV", "FA-MAIN-"), QStringLiteral("FA-MAIN-1"));
}
