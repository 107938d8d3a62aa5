// The parameter objects read again after a save, on a real database: where the four printed
// mentions come from with and without pre-printed paper.
#include "ActualisationParametres.h"
#include "ModuleParametrage.h"
#include "UClassesParam.h"

namespace {

using ActualisationParametres = SocieteParametree;

} // namespace

// Without pre-printed paper the four mentions come from the ENTREPRISE flags, with it from
// PARAM_EDT.
TEST_F(ActualisationParametres, TheFourMentionsFollowTheCompanyWithoutPreprintedPaper)
{
    struct Cas {
        const char* preImprime;
        const char* mentionsEdt;
        const char* drapeauxEntreprise;
        bool attendu;
    };
    // The two sources hold opposite values in each row, so reading the wrong one fails. In the
    // first row PARAM_EDT says F and the company T: with PRE_IMPRIME at F, the company's T is
    // expected.
    const Cas cas[] = {
        {"F", "F", "T", true},
        {"F", "T", "F", false},
        {"T", "T", "F", true},
        {"T", "F", "T", false},
    };
    for (const Cas& c : cas) {
        sql(QStringLiteral("UPDATE PARAM_EDT SET PRE_IMPRIME = :P, MEMBRE_CGA = :M, INSCRIT_RCS = :M, INSCRIT_RM = :M, ASS_PRO = :M"),
            {{QStringLiteral("P"), QString::fromLatin1(c.preImprime)}, {QStringLiteral("M"), QString::fromLatin1(c.mentionsEdt)}});
        sql(QStringLiteral("UPDATE ENTREPRISE SET CGA = :E, ENT_RCS = :E, ENT_RM = :E, ENT_ASS_PRO = :E"),
            {{QStringLiteral("E"), QString::fromLatin1(c.drapeauxEntreprise)}});
        // Both updates must come before this call, which brings ParamEdt in line with the tables;
        // the getters below would otherwise answer for the previous case.
        ActualiserParametres();
        const std::string cle = std::string("pré-imprimé ") + c.preImprime + ", PARAM_EDT " + c.mentionsEdt + ", entreprise " + c.drapeauxEntreprise;
        EXPECT_EQ(ParamEdt->WPreImprime(), *c.preImprime == 'T') << cle;
        EXPECT_EQ(ParamEdt->WMembreCGA(), c.attendu) << cle;
        EXPECT_EQ(ParamEdt->WInscritRCS(), c.attendu) << cle;
        EXPECT_EQ(ParamEdt->WInscritRM(), c.attendu) << cle;
        EXPECT_EQ(ParamEdt->WAssPro(), c.attendu) << cle;
    }
}
