#include "ClientDataSet.h"
#include "ModalDriver.h"
#include "QrSigma.h"
#include "ScratchDatabase.h"
#include "ScriptedMessages.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDeriv.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

class FicheEssai : public QDialog {
public:
    static inline int construites = 0;
    static inline bool echouer = false;
    FicheEssai()
    {
        if (echouer)
            throw std::runtime_error("construction impossible");
        ++construites;
    }
};

const QStringList schemaCom1{
    QStringLiteral("CREATE TABLE ARTICLE (ART_CODE VARCHAR(10) NOT NULL PRIMARY KEY, ART_LIB VARCHAR(40))"),
    QStringLiteral("INSERT INTO ARTICLE VALUES ('A0012', 'Existant')"),
};

struct Base {
    ScratchDatabase scratch{schemaCom1};
    TSDataBase db;
    TSQuery articles;
    TSUpdateSQL upd;
    Base()
    {
        db.DatabaseName = QStringLiteral("ravozezu.gdb");
        db.DatabasePrincipal = true;
        db.Location = scratch.path();
        db.Open();
        articles.SetSQL(QStringLiteral("SELECT * FROM ARTICLE"));
        articles.CachedUpdates = true;
        articles.UpdateObject = &upd;
        upd.SetTable(QStringLiteral("ARTICLE"), {QStringLiteral("ART_CODE")});
        articles.OnUpdateError = [this](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) {
            ErreurMiseAJour = GestionErreurMiseAJour(e, action, ds, {QStringLiteral("ART_CODE")});
        };
        articles.Open();
        articles.FieldByName(QStringLiteral("ART_CODE")).SetDisplayLabel(QStringLiteral("Code article"));
    }
};

} // namespace

TEST(UStdCom1, DuplicateCodeIsReportedAndNothingLands)
{
    Base b;
    ScriptedMessages messages;
    b.articles.Append();
    b.articles.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QStringLiteral("B0001"));
    b.articles.Post();
    b.articles.Append();
    b.articles.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QStringLiteral("A0012"));
    b.articles.Post();
    EXPECT_FALSE(ValiderMisesAJour(b.db, {&b.articles}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La création de l'enregistrement suivant a échoué car le code saisi existe déjà\n\nCode article : A0012")});
    EXPECT_TRUE(b.articles.UpdatesPending());
    TSQuery check;
    check.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ARTICLE"));
    check.Open();
    EXPECT_EQ(check.Fields(0).AsInteger(), 1); // B0001 went back with the failed one
}

TEST(UStdCom1, ADuplicateKeyIsACodeTypedThatExistsOnlyWhenTheUserTypedIt)
{
    Base b;
    ScriptedMessages messages;
    const QString existe = QStringLiteral("La création de l'enregistrement suivant a échoué car le code saisi existe déjà\n\nCode article : A0012");
    const QString echec = QStringLiteral("La mise à jour a échoué");
    b.articles.Append();
    b.articles.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QStringLiteral("A0012"));
    b.articles.Post();
    const auto doublon = [&b] { ValiderMisesAJour(b.db, {&b.articles}); };
    b.articles.OnUpdateError = nullptr;
    const struct {
        const char* nom;
        std::function<bool()> executer;
        QString texte;
    } cas[] = {
        {"code saisi", [&] { return ExecuterCommande(doublon, b.articles, {QStringLiteral("ART_CODE")}); }, existe},
        {"numero du programme", [&] { return ExecuterCommande(doublon, b.articles, {QStringLiteral("ART_CODE")}, TCle::Automatique); }, echec},
        {"aucune cle nommee", [&] { return ExecuterCommande(doublon, b.articles); }, echec},
        {"sans jeu de donnees", [&] { return ExecuterCommande(doublon); }, echec},
    };
    for (const auto& c : cas) {
        messages.clear();
        EXPECT_FALSE(c.executer()) << c.nom;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.texte}) << c.nom;
    }
}

TEST(UStdCom1, RowChangedElsewhereNamesTheKeyAsRead)
{
    Base b;
    ScriptedMessages messages;
    b.articles.Edit();
    b.articles.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QStringLiteral("A0099"));
    b.articles.Post();
    b.db.ExecSQL(QStringLiteral("DELETE FROM ARTICLE"));
    EXPECT_FALSE(ValiderMisesAJour(b.db, {&b.articles}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La mise à jour de l'enregistrement suivant a échoué du fait d'une utilisation sur un autre poste\n\n"
                                   "Code article : A0012")});
}

TEST(UStdCom1, AnnulerDropsEditsAndRollsBackWithoutTheHook)
{
    Base b;
    int hooks = 0;
    b.db.BeforeCommit = [&](TSDataBase&) { ++hooks; };
    TClientDataSet cds;
    cds.AddField(QStringLiteral("X"), ftInteger);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(QStringLiteral("X")).SetAsInteger(1);
    b.articles.Append();
    b.db.StartTransaction();
    TClientDataSet closed;
    Annuler({&closed, &cds, &b.articles});
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_EQ(b.articles.State(), dsBrowse);
    EXPECT_EQ(b.articles.RecordCount(), 1);
    EXPECT_FALSE(b.db.InTransaction());
    EXPECT_EQ(hooks, 0);
    Annuler({&b.articles}); // no transaction: nothing to roll back
    EXPECT_FALSE(b.db.InTransaction());
}

TEST(UStdCom1, MandatoryFieldAndListHelpers)
{
    ScriptedMessages messages;
    TClientDataSet cds;
    cds.AddField(QStringLiteral("CLI_RAISOC"), ftString, 60).SetDisplayLabel(QStringLiteral("Raison sociale"));
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(QStringLiteral("   "));
    EXPECT_TRUE(ZoneNonRenseignee(cds.FieldByName(QStringLiteral("CLI_RAISOC"))));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La zone \"Raison sociale\" n'a pas été renseignée")});
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), QString());
    cds.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(QStringLiteral("Dupont"));
    EXPECT_FALSE(ZoneNonRenseignee(cds.FieldByName(QStringLiteral("CLI_RAISOC"))));

    EXPECT_TRUE(ChaineDansListe(QStringLiteral("fa"), {QStringLiteral("DV"), QStringLiteral("FA")}));
    EXPECT_TRUE(ChaineDansListe(QStringLiteral("été"), {QStringLiteral("ÉTÉ")}));
    EXPECT_FALSE(ChaineDansListe(QStringLiteral("fa"), {}));
}

TEST(UStdCom1, CreerFicheSelectReusesAnOpenFormAndCreatesAfterClose)
{
    FicheEssai::construites = 0;
    FicheEssai* fiche = nullptr;
    OnNextModal([](QWidget* modal) {
        auto* f = dynamic_cast<FicheEssai*>(modal);
        ASSERT_NE(f, nullptr);
        f->done(7);
    });
    EXPECT_EQ(CreerFicheSelect(fiche), 7);
    EXPECT_EQ(fiche, nullptr); // it freed itself on closing
    EXPECT_EQ(FicheEssai::construites, 1);

    // An open form of the class is reused.
    auto* ouverte = new FicheEssai();
    ouverte->show();
    FicheEssai* trouvee = nullptr;
    OnNextModal([ouverte](QWidget* modal) {
        EXPECT_EQ(modal, ouverte);
        ouverte->reject();
    });
    CreerFicheSelect(trouvee);
    EXPECT_EQ(trouvee, ouverte);
    EXPECT_EQ(FicheEssai::construites, 2);
    delete ouverte;

    // A constructor that fails leaves no form and the default cursor.
    FicheEssai::echouer = true;
    FicheEssai* rate = reinterpret_cast<FicheEssai*>(1);
    EXPECT_THROW(CreerFicheSelect(rate), std::runtime_error);
    EXPECT_EQ(rate, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    FicheEssai::echouer = false;
}

TEST(UStdCom1, FocusControleStopsAtAPageNotShown)
{
    QWidget fenetre;
    auto* onglets = new QTabWidget(&fenetre);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    onglets->addTab(page1, QStringLiteral("Un"));
    onglets->addTab(page2, QStringLiteral("Deux"));
    auto* ed1 = new QLineEdit(page1);
    auto* ed2 = new QLineEdit(page2);
    (new QVBoxLayout(page1))->addWidget(ed1);
    (new QVBoxLayout(page2))->addWidget(ed2);
    (new QVBoxLayout(&fenetre))->addWidget(onglets);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    EXPECT_FALSE(FocusControle(ed2));
    EXPECT_EQ(onglets->currentIndex(), 0);
    EXPECT_TRUE(FocusControle(ed1));
    EXPECT_TRUE(ed1->hasFocus() || QApplication::focusWidget() == ed1);
}
