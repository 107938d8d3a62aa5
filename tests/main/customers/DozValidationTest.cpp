// The personal-services identity checks through the library loaded by name, as the program
// loads it from its folder, and what a missing library does.
#include "DozValidation.h"

#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

} // namespace

TEST(Doz, TheLibraryAcceptsWhatTheMessagesTellTheUser)
{
    // The four checks share one signature, so a single table of function pointers can run them
    // all.
    struct Cas {
        bool (*verif)(const QString&);
        const char* texte;
        bool valide;
    };
    // In these rows a name takes accents, spaces, apostrophes and hyphens, but not an apostrophe
    // in front or a hyphen at the end. A phone number is ten digits from 06 or 07, or +33 and nine
    // digits: 061234567 has only nine digits and is refused.
    const Cas cas[] = {
        {&VerifNomSAP, "Le Gall", true},
        {&VerifNomSAP, "D'Arc-Éloïse", true},
        {&VerifNomSAP, "Dupont2", false},
        {&VerifNomSAP, "'Dupont", false},
        {&VerifNomSAP, "Dupont-", false},
        {&VerifNomSAP, "Du_pont", false},
        {&VerifNomSAP, "", false},
        {&VerifPrenomSAP, "Jean Loïc", true},
        {&VerifPrenomSAP, "Jean!", false},
        {&VerifNumTelSAP, "0612345678", true},
        {&VerifNumTelSAP, "0712345678", true},
        {&VerifNumTelSAP, "+33612345678", true},
        {&VerifNumTelSAP, "0512345678", false},
        {&VerifNumTelSAP, "06 12 34 56 78", false},
        {&VerifNumTelSAP, "+32612345678", false},
        {&VerifNumTelSAP, "061234567", false},
        {&VerifMailSAP, "jean.dupont@exemple.fr", true},
        {&VerifMailSAP, "jean@exemple", false},
        {&VerifMailSAP, "@exemple.fr", false},
        {&VerifMailSAP, "jean@@exemple.fr", false},
        {&VerifMailSAP, "jean..d@exemple.fr", false},
    };
    ScriptedMessages messages;
    for (const Cas& c : cas)
        EXPECT_EQ(c.verif(QString::fromUtf8(c.texte)), c.valide) << c.texte;
    // A refusal is only a false return: none of the rows above may open a message.
    EXPECT_TRUE(messages.calls().empty());
}

TEST(Doz, AMissingLibraryIsReportedAndRefuses)
{
    TestHome home;
    ScriptedMessages messages;
    // An empty folder plays the part of an installation without the library, and it is deleted
    // when the test ends.
    QTemporaryDir vide;
    EXPECT_FALSE(AppelDOZ(vide.path(), "IsNomValid", QStringLiteral("Dupont")));
    // Comparing the whole list also checks that the failure is told exactly once.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Un fichier système est manquant, veuillez contacter la Ombrix à ") + MailSupport()});
}
