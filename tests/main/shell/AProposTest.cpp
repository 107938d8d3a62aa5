/*
 * Checks the about box, the addresses its links and buttons lead to, the filter on opened
 * addresses and the menu of web links. The box tests first write the settings or data they need,
 * then call Fenetre(), script the box with OnNextModal and trigger AProposde1, which returns once
 * the box is closed. What happened is read afterwards from the opened addresses, the recorded
 * messages or values copied out of the windows, since the windows are closed by then.
 */
#include "AppSettings.h"
#include "FAPropos.h"
#include "FEnvoiMail_2.h"
#include "HtmlLabel.h"
#include "MMessagerie.h"
#include "PrincipaleFixture.h"
#include "UClasses.h"
#include "clMailAccounts.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;
using APropos = FenetrePrincipaleTest;

const QString Titre = QStringLiteral("Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08");
// Holds the refused schemes as well as the accepted ones, so that a file or ftp address let
// through by mistake would show up in Adresses.
const QStringList SchemasSurveilles{"http", "https", "mailto", "file", "ftp", "smb", "javascript"};

// Writes one value under the Installation/ prefix. The tests here call it before Fenetre(), so the
// main window starts with the value in place.
void Reglage(const QString& nom, const QString& valeur)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/") + nom, valeur);
}

} // namespace

TEST_F(APropos, TheBoxShowsTheProductAndItsVersionAndEscapeClosesIt)
{
    Fenetre();
    // Proves that the box came up: the checks in the lambda would otherwise be skipped without a
    // failure.
    bool vue = false;
    OnNextModal([&vue](QWidget* f) {
        vue = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("A propos de ") + Titre);
        auto* version = f->findChild<HtmlLabel*>(QStringLiteral("LblVersion"));
        // Compares the first line of the HTML alone; what follows it in the label is free to
        // change.
        EXPECT_EQ(version->Html().split(QLatin1Char('\n')).constFirst(),
            QStringLiteral("<B><P align=\"center\"><FONT size=\"11\">") + Titre + QStringLiteral("</FONT></P></B>"));
        EXPECT_TRUE(f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel5"))->text().contains(QStringLiteral("https://www.ombrix.fr")));
        EXPECT_TRUE(f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel1"))->text().contains(MailSupport()));
        auto* fermer = f->findChild<QPushButton*>(QStringLiteral("BtnFermer"));
        EXPECT_EQ(fermer->text(), QStringLiteral("Fermer"));
        EXPECT_EQ(fermer->toolTip(), QStringLiteral("Fermer la fenêtre"));
        QTest::keyClick(f, Qt::Key_Escape);
    });
    Action(QStringLiteral("AProposde1"))->trigger();
    EXPECT_TRUE(vue);
    // The global pointer must be back to null once the box is closed.
    EXPECT_EQ(FrmAPropos, nullptr);
    EXPECT_TRUE(messages.calls().empty());
}

// Adresses keeps the order of opening, so the expected list pairs each control with its setting:
// the HTMLabel5 link with SiteWeb, AdvGlowButton1 with ReseauSocial1 and AdvGlowButton2 with
// ReseauSocial2.
TEST_F(APropos, TheMakersPagesOpenInTheBrowser)
{
    Reglage(QStringLiteral("SiteWeb"), QStringLiteral("https://exemple.test/accueil"));
    Reglage(QStringLiteral("ReseauSocial1"), QStringLiteral("https://social.exemple.test/ombrix"));
    Reglage(QStringLiteral("ReseauSocial2"), QStringLiteral("http://pro.exemple.test/ombrix"));
    AdressesOuvertes ouvertes(SchemasSurveilles);
    Fenetre();
    OnNextModal([](QWidget* f) {
        // The link carries just "#": the address opened comes from the setting, not from the
        // signal's argument.
        Q_EMIT f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel5"))->linkActivated(QStringLiteral("#"));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("AdvGlowButton1")), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("AdvGlowButton2")), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
    });
    Action(QStringLiteral("AProposde1"))->trigger();
    EXPECT_EQ(ouvertes.Adresses,
        (QList<QUrl>{QUrl("https://exemple.test/accueil"), QUrl("https://social.exemple.test/ombrix"), QUrl("http://pro.exemple.test/ombrix")}));
}

// A small shell script stands in for the mail program and writes each argument it receives on a
// line of its own, which lets the test compare the exact command line.
TEST_F(APropos, TheSupportMailIsWrittenInTheUsersMailProgram)
{
    const QString trace = home.path() + QStringLiteral("/arguments.txt");
    const QString script = home.path() + QStringLiteral("/courrier.sh");
    QFile fichier(script);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // arg() replaces %1 with the trace path and leaves the shell's %s alone, as a place marker
    // needs a digit.
    fichier.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(trace).toUtf8());
    // Closing flushes the script to disk before anything runs it.
    fichier.close();
    // Without the execute permission the script could not be started as a program.
    fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Reglage(QStringLiteral("ProgrammeMail"), script);
    Fenetre();
    OnNextModal([](QWidget* f) {
        Q_EMIT f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel1"))->linkActivated(QStringLiteral("#"));
        f->close();
    });
    Action(QStringLiteral("AProposde1"))->trigger();
    QFile arguments(trace);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The trace ends with a newline, so a plain split would add an empty last entry;
    // SkipEmptyParts drops it.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{"--utf8", "--subject", "Contact", MailSupport()}));
    EXPECT_TRUE(messages.calls().empty());
}

// No ProgrammeMail is set here, unlike in the test above, so the link opens FrmEnvoiMail. The
// account is given twice under the same name, as a PARAM_MAIL row and in the accounts file.
TEST_F(APropos, WithTheBuiltInMailClientTheSupportMailIsAddressedToTheSupport)
{
    sql(QStringLiteral("Insert Into PARAM_MAIL (ID, NAME) Values (5, 'Société Test')"));
    TclMailAccounts compte;
    compte.Name = QStringLiteral("Société Test");
    compte.EMail = QStringLiteral("moi@exemple.fr");
    compte.SaveToFile(TMdMessagerie::FichierComptes());
    Fenetre();
    QString a;
    QString sujet;
    OnNextModal([&](QWidget* f) {
        // Scripted from inside the box's own lambda, because the mail window opens on top of the
        // box while the box is still up.
        OnNextModal(QStringLiteral("FrmEnvoiMail"), [&](QWidget* w) {
            // Copied out now, as the edits cannot be counted on once the window is closed.
            a = static_cast<TFrmEnvoiMail*>(w)->ToEdit->text();
            sujet = static_cast<TFrmEnvoiMail*>(w)->SubjectEdit->text();
            // Closes the mail window so that the link's handler can return and the box be closed
            // in turn.
            static_cast<QDialog*>(w)->reject();
        });
        Q_EMIT f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel1"))->linkActivated(QStringLiteral("#"));
        f->close();
    });
    Action(QStringLiteral("AProposde1"))->trigger();
    EXPECT_EQ(a, MailSupport());
    EXPECT_EQ(sujet, QStringLiteral("Contact"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(APropos, OnlyWebAndMailAddressesAreOpened)
{
    const struct {
        QString adresse;
        QString ouverte; // empty when refused
    } cas[] = {
        {QStringLiteral("https://exemple.test/page"), QStringLiteral("https://exemple.test/page")},
        {QStringLiteral("http://exemple.test"), QStringLiteral("http://exemple.test")},
        {QStringLiteral("mailto:contact@exemple.test"), QStringLiteral("mailto:contact@exemple.test")},
        {QStringLiteral("  www.exemple.test "), QStringLiteral("http://www.exemple.test")},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("/usr/bin/xterm"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("ftp://exemple.test/fichier"), QString()},
        {QStringLiteral("smb://serveur/partage"), QString()},
        {QStringLiteral("https://"), QString()},
        {QStringLiteral("mailto:"), QString()},
    };
    AdressesOuvertes ouvertes(SchemasSurveilles);
    for (const auto& c : cas) {
        // Both records pile up across calls, so they are emptied for each case; otherwise an
        // earlier opening or error would count against the next address.
        ouvertes.Adresses.clear();
        messages.clear();
        const bool ouvert = OuvrirLienInternet(c.adresse);
        EXPECT_EQ(ouvert, !c.ouverte.isEmpty()) << c.adresse.toStdString();
        if (c.ouverte.isEmpty()) {
            EXPECT_TRUE(ouvertes.Adresses.isEmpty()) << c.adresse.toStdString();
            // An assertion rather than an expectation, since the next line reads element 0.
            ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1) << c.adresse.toStdString();
            EXPECT_TRUE(messages.textsOf(Kind::Erreur)[0].startsWith(QStringLiteral("Ce lien ne peut pas être ouvert"))) << c.adresse.toStdString();
        } else {
            EXPECT_EQ(ouvertes.Adresses, QList<QUrl>{QUrl(c.ouverte)}) << c.adresse.toStdString();
            EXPECT_TRUE(messages.calls().empty()) << c.adresse.toStdString();
        }
    }
}

// An address taken from the settings goes through the same filter as any other: nothing is opened
// and exactly one error is shown.
TEST_F(APropos, AnAboutBoxAddressOfAnotherKindIsRefused)
{
    Reglage(QStringLiteral("SiteWeb"), QStringLiteral("file:///etc/passwd"));
    AdressesOuvertes ouvertes(SchemasSurveilles);
    Fenetre();
    OnNextModal([](QWidget* f) {
        Q_EMIT f->findChild<HtmlLabel*>(QStringLiteral("HTMLabel5"))->linkActivated(QStringLiteral("#"));
        f->close();
    });
    Action(QStringLiteral("AProposde1"))->trigger();
    EXPECT_TRUE(ouvertes.Adresses.isEmpty());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
}

TEST_F(APropos, TheLinksMenuShowsTheFirstTwentyLinksItLists)
{
    // 25 links, 22 of them for the menu.
    const auto pourMenu = [](int i) { return i != 24 && i != 20 && i != 3; };
    // The number is padded to two digits (L03, L25) so that sorting the codes as text gives the
    // numeric order. TAG holds the plain number i.
    for (int i = 1; i <= 25; ++i)
        sql(QStringLiteral("INSERT INTO LIEN_WEB (CODE_LIEN, LIBELLE, LIEN, MENU, TAG) VALUES (:CODE, :LIB, :LIEN, :MENU, :TAG)"),
            {{QStringLiteral("CODE"), QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("LIB"), QStringLiteral("Lien %1").arg(i)}, {QStringLiteral("LIEN"), QStringLiteral("https://exemple.test/%1").arg(i)},
                {QStringLiteral("MENU"), pourMenu(i) ? QStringLiteral("T") : QStringLiteral("F")}, {QStringLiteral("TAG"), i}});
    TFrmPrincipale& fenetre = Fenetre();
    // The final 1 is appended after arg(), because "Menu%11" would be read as place marker 11.
    // Item 2 is thus Menu21 and item 12 is Menu121.
    const auto item = [this](int k) { return Action(QStringLiteral("Menu%1").arg(k) + QLatin1Char('1')); };
    // Emitting the signal fills the menu without popping it up on screen.
    Q_EMIT Controle<QMenu>(QStringLiteral("Siteinternet"))->aboutToShow();
    // Highest code first, the links not for the menu left out: L25, L23, L22, L21, L19 ... L4.
    QStringList attendus;
    // Codes 25 down to 4 are 22 links; without 24 and 20 that leaves 20, so the list stops at Lien
    // 4 while Lien 2 and Lien 1, though meant for the menu, find no place.
    for (int i = 25; attendus.size() < 20; --i)
        if (pourMenu(i))
            attendus << QStringLiteral("Lien %1").arg(i);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_TRUE(item(k)->isVisible()) << k;
        EXPECT_EQ(item(k)->text(), attendus[k - 1]) << k;
    }
    EXPECT_EQ(attendus.constLast(), QStringLiteral("Lien 4"));

    AdressesOuvertes ouvertes(SchemasSurveilles);
    // The second item is link 23, since 24 is not for the menu.
    item(2)->trigger();
    EXPECT_EQ(ouvertes.Adresses, QList<QUrl>{QUrl(QStringLiteral("https://exemple.test/23"))});

    // One row stays, with its address changed to a refused scheme. The refill must move it up to
    // item 1 and hide items 2 to 20, which still hold the earlier links.
    sql(QStringLiteral("DELETE FROM LIEN_WEB WHERE TAG <> 23"));
    sql(QStringLiteral("UPDATE LIEN_WEB SET LIEN = 'file:///etc/passwd'"));
    fenetre.SiteinternetClick();
    EXPECT_EQ(item(1)->text(), QStringLiteral("Lien 23"));
    for (int k = 2; k <= 20; ++k)
        EXPECT_FALSE(item(k)->isVisible()) << k;
    ouvertes.Adresses.clear();
    item(1)->trigger();
    EXPECT_TRUE(ouvertes.Adresses.isEmpty());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);

    // A tag removed since the menu was filled does nothing.
    sql(QStringLiteral("DELETE FROM LIEN_WEB"));
    messages.clear();
    item(1)->trigger();
    EXPECT_TRUE(ouvertes.Adresses.isEmpty());
    EXPECT_TRUE(messages.calls().empty());
}
