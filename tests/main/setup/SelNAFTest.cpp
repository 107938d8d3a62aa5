// The activity-code picker over the shipped CODE_NAF rows and over an empty table.
#include "BaseSetup.h"
#include "FSelNAF.h"
#include "Grille.h"
#include "PiloteModal.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using SelNAF = BaseSetup;

} // namespace

TEST_F(SelNAF, OuvreSurLaPremiereLigneEtRendLeCodeChoisi)
{
    PiloteModal pilote;
    pilote.Puis(QStringLiteral("FrmSelNAF"), [](QWidget& w) {
        EXPECT_FALSE(Controle<QPushButton>(w, "BtnFirst")->isEnabled());
        EXPECT_FALSE(Controle<QPushButton>(w, "BtnPrec")->isEnabled());
        EXPECT_TRUE(Controle<QPushButton>(w, "BtnLast")->isEnabled());
        Cliquer(w, "BtnSuiv");
        EXPECT_TRUE(Controle<QPushButton>(w, "BtnFirst")->isEnabled());
        QTest::keyClick(Controle<QTableView>(w, "DbgExercice"), Qt::Key_Return);
    });
    QString code, libelle;
    pilote.Executer([&] { EXPECT_TRUE(SelectCodeNAF(code, libelle)); });
    EXPECT_EQ(code, Valeur(QStringLiteral("SELECT CODE FROM CODE_NAF ROWS 2 TO 2")).toString());
    EXPECT_EQ(libelle, Valeur(QStringLiteral("SELECT LIBELLE FROM CODE_NAF ROWS 2 TO 2")).toString());
    EXPECT_EQ(Nombre(QStringLiteral("CODE_NAF")), 732);

    pilote.Puis(QStringLiteral("FrmSelNAF"), [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    QString inchange = QStringLiteral("9602A");
    pilote.Executer([&] { EXPECT_FALSE(SelectCodeNAF(inchange, libelle)); });
    EXPECT_EQ(inchange, QStringLiteral("9602A"));
}

TEST_F(SelNAF, UneTableVideRendUnCodeVide)
{
    Sql(QStringLiteral("DELETE FROM CODE_NAF"));
    PiloteModal pilote;
    pilote.Puis(QStringLiteral("FrmSelNAF"), [](QWidget& w) {
        for (const char* b : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            EXPECT_FALSE(Controle<QPushButton>(w, b)->isEnabled()) << b;
        Cliquer(w, "BtnValider");
    });
    QString code, libelle;
    pilote.Executer([&] { EXPECT_TRUE(SelectCodeNAF(code, libelle)); });
    EXPECT_TRUE(code.isEmpty() && libelle.isEmpty());
}
