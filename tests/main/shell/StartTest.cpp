#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QLockFile>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

QStringList cheminsStockes()
{
    const auto registre = OuvrirRegistre();
    registre->beginGroup(QStringLiteral("Chemins"));
    QStringList lignes;
    for (const QString& cle : registre->childKeys())
        lignes << cle + QChar('=') + registre->value(cle).toString();
    lignes.sort();
    return lignes;
}

} // namespace

TEST(Start, ScreenOfAtLeast1024By600)
{
    ScriptedMessages messages;
    const struct {
        QSize taille;
        bool accepte;
    } cas[] = {{{1024, 600}, true}, {{1920, 1080}, true}, {{1024, 599}, false}, {{1023, 768}, false}};
    for (const auto& c : cas)
        EXPECT_EQ(VerifierEcran(c.taille), c.accepte) << c.taille.width() << "x" << c.taille.height();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
              QStringList(2, QStringLiteral("Les propriétés de l'écran doivent être au minimum de 1024 * 600")));
}

TEST(Start, SecondInstanceIsRefused)
{
    TestHome home;
    ScriptedMessages messages;
    auto premiere = InstanceUnique();
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(InstanceUnique(), nullptr);
    ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur)[0].startsWith(QStringLiteral("Désolé...,Nous ne parvenons pas à démarrer")));
    EXPECT_TRUE(premiere->isLocked());
    premiere.reset();
    EXPECT_NE(InstanceUnique(), nullptr);  // free again once the first has ended
}

TEST(Start, DocumentFoldersDefaultToTheDataFolder)
{
    TestHome home;
    CheminsParDefaut();
    QStringList attendus;
    for (const QString& nom : NomsChemins())
        attendus << nom + QChar('=') + DossierDonnees();
    attendus.sort();
    EXPECT_EQ(cheminsStockes(), attendus);

    // Eleven values are left alone, even when one name is missing and another stands in its place.
    auto registre = OuvrirRegistre();
    registre->remove(QStringLiteral("Chemins/Avoirs"));
    registre->setValue(QStringLiteral("Chemins/Contrats"), QString());
    registre->sync();
    const QStringList onze = cheminsStockes();
    CheminsParDefaut();
    EXPECT_EQ(cheminsStockes(), onze);

    // Any other count fills the empty or missing ones among the eleven.
    registre->setValue(QStringLiteral("Chemins/Vuvovuda"), QString());
    registre->setValue(QStringLiteral("Chemins/Autre"), QStringLiteral("/ailleurs/"));
    registre->sync();
    CheminsParDefaut();
    registre = OuvrirRegistre();
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Avoirs")).toString(), DossierDonnees());
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Vuvovuda")).toString(), DossierDonnees());
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Contrats")).toString(), QString());
}
