// The two dialogs of customer codes on a real database: the entry of a new code and the change of
// a code everywhere.
#include "ClientsFixture.h"

#include "CodeClient.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Shares the typing and validation step between the scripts of both dialogs, whose edits have
// different names.
struct Codes : ClientsFixture {
    // Types the text into the dialog's edit and validates; the dialog stays open on a refusal.
    static void Saisir(QWidget* fenetre, const char* edit, const QString& texte, bool resteOuverte)
    {
        TypeText(fenetre, QString::fromLatin1(edit), texte);
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        // An entry that is accepted closes the dialog, so visibility tells a refusal from a
        // success. The typed text is added to the failure, as several entries go through this same
        // line.
        EXPECT_EQ(fenetre->isVisible(), resteOuverte) << texte.toStdString();
    }
};

} // namespace

TEST_F(Codes, TheCodeOfANewCustomerMustBeGivenAndFree)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    // Starts with a value no entry uses, so CL002 can only have come from the dialog.
    QString code = QStringLiteral("avant");
    OnNextModal([](QWidget* fenetre) {
        // Three spaces count as no code and give the first message below. CL001 is taken and gives
        // the second; CL002 is free, closes the dialog and adds no message.
        Saisir(fenetre, "EdCodeCli", QStringLiteral("   "), true);
        Saisir(fenetre, "EdCodeCli", QStringLiteral("CL001"), true);
        Saisir(fenetre, "EdCodeCli", QStringLiteral("CL002"), false);
    });
    SaisieCodeClient(QStringLiteral("CL"), 5, code);
    EXPECT_EQ(code, QStringLiteral("CL002"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le code client est obligatoire, veuillez vérifier votre saisie"),
            QStringLiteral("Le code client existe déjà, veuillez vérifier votre saisie")}));
}

TEST_F(Codes, ChangingACodeReplacesItEverywhereAtOnce)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    // The second customer serves twice: its code must be refused as a new one, and its row must
    // come through the change untouched.
    client(QStringLiteral("CL002"), QStringLiteral("MARTIN"));
    // Three more tables that carry the customer's code, one row each. RECETTE keeps it in
    // RC_CLI_CODE, so its query below differs from the others.
    sql(QStringLiteral("INSERT INTO CLI_TEL (CLI_CODE) VALUES ('CL001')"));
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE) VALUES ('FA0001', 'FA', 'CL001')"));
    sql(QStringLiteral("INSERT INTO RECETTE (ID, ID_EXERCICE, ORDER_ID, RC_CLI_CODE) VALUES (1, 1, 1, 'CL001')"));

    OnNextModal([](QWidget* fenetre) {
        // Its own code and another customer's are both taken.
        Saisir(fenetre, "EdCliCode", QStringLiteral("CL001"), true);
        Saisir(fenetre, "EdCliCode", QStringLiteral("CL002"), true);
        Saisir(fenetre, "EdCliCode", QStringLiteral(""), true);
        Saisir(fenetre, "EdCliCode", QStringLiteral("CL099"), false);
    });
    EXPECT_TRUE(ModifierCodeClient(QStringLiteral("CL001"), 5));
    const QString existe = QStringLiteral("Le numéro du code client que vous avez saisi existe déjà, veuillez vérifier votre saisie");
    // One text per refused entry, in the order typed: CL001 and CL002 exist, then the empty code.
    // CL099 adds no error, only the information checked next.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{existe, existe, QStringLiteral("Le nouveau code client est <B> obigatoire </B>, veuillez vérifier votre saisie")}));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Le code client CL001 a été remplacé par le code CL099")});
    // Six tables, each with a single row for CL001 beforehand: three written by the fixture's
    // client, three by the inserts above. A count of 1 under CL099 shows that the row followed the
    // change and was not duplicated.
    for (const char* requete : {"SELECT COUNT(*) FROM CLIENT WHERE CLI_CODE = 'CL099'", "SELECT COUNT(*) FROM CLI_ADR_SIEGE WHERE CLI_CODE = 'CL099'",
             "SELECT COUNT(*) FROM CLI_ADR WHERE CLI_CODE = 'CL099'", "SELECT COUNT(*) FROM CLI_TEL WHERE CLI_CODE = 'CL099'",
             "SELECT COUNT(*) FROM FACTDEV WHERE CLI_CODE = 'CL099'", "SELECT COUNT(*) FROM RECETTE WHERE RC_CLI_CODE = 'CL099'"})
        EXPECT_EQ(valeur(QString::fromLatin1(requete)).toInt(), 1) << requete;
    // The old code is gone, so the customer was renamed and not copied.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT WHERE CLI_CODE = 'CL001'")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RAISOC FROM CLIENT WHERE CLI_CODE = 'CL002'")).toString(), QStringLiteral("MARTIN"));
}

TEST_F(Codes, CancellingTheChangeLeavesTheCode)
{
    client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
    // Escape closes the dialog before anything is typed; the call then returns false and the
    // customer keeps its code.
    OnNextModal([](QWidget* fenetre) { PressKey(fenetre, Qt::Key_Escape); });
    EXPECT_FALSE(ModifierCodeClient(QStringLiteral("CL001"), 5));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT WHERE CLI_CODE = 'CL001'")).toInt(), 1);
}
