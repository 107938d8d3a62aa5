/*
 * Gives the receipt tests a common start: the BANQUE and CAISSE accounts, confirmations off and a
 * clock held at 10:00 on the test day, all laid over the base fixture, which is set up first and
 * torn down last.
 */
#include "RecettesFixture.h"

#include "Horloge.h"
#include "SelectRows.h"

#include <tuple>

void RecettesFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    for (const auto& [nom, libelle, compte] : {std::tuple{"BANQUE", "Banque principale", "5121000000"}, {"CAISSE", "Caisse", "5311000000"}})
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), QString::fromLatin1(nom)}, {QStringLiteral("RBA_LIB"), QString::fromLatin1(libelle)},
                {QStringLiteral("CODE_COMPTA"), QString::fromLatin1(compte)}});
    HorlogeProgramme = [] { return Aujourdhui.startOfDay().addSecs(10 * 3600); };
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void RecettesFixture::TearDown()
{
    // The programmed clock is global and outlives the fixture, so leaving it would give 15/06/2025
    // to the tests that follow.
    HorlogeProgramme = nullptr;
    ComptabiliteFixture::TearDown();
}

QList<QVariantList> RecettesFixture::lignes(const QString& Select)
{
    return selectRows(base().Attachment(), Select);
}
