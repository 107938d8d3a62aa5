// The request identifiers a follow-up lists, sent to the service ten at a time, each once.

#include "IdentifiantsDemandes.h"

#include <gtest/gtest.h>

namespace {

QStringList Identifiants(int Premier, int Dernier)
{
    QStringList ids;
    for (int i = Premier; i <= Dernier; ++i)
        ids << QStringLiteral("dp-%1").arg(i);
    return ids;
}

TEST(IdentifiantsDemandes, SearchesTakeTenUnsentIdentifiersAtATimeInTheOrderListed)
{
    TIdentifiantsDemandes liste;
    EXPECT_EQ(liste.ProchaineRecherche(), QStringList());
    liste.Vider();
    for (const QString& id : Identifiants(1, 23))
        liste.Ajouter(id);
    EXPECT_EQ(liste.ProchaineRecherche(), Identifiants(1, 10));
    EXPECT_EQ(liste.ProchaineRecherche(), Identifiants(11, 20));
    liste.Ajouter(QStringLiteral("dp-24"));
    EXPECT_EQ(liste.ProchaineRecherche(), Identifiants(21, 24));
    EXPECT_EQ(liste.ProchaineRecherche(), QStringList());

    // A new follow-up starts from an empty list.
    liste.Vider();
    EXPECT_EQ(liste.CdsIdDP.RecordCount(), 0);
    liste.Ajouter(QStringLiteral("dp-1"));
    EXPECT_EQ(liste.ProchaineRecherche(), QStringList{QStringLiteral("dp-1")});
}

} // namespace
