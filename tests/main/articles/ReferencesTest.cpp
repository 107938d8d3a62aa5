// The data modules of units, families, sub-families and eco-participations:
// their checks before a row is posted or deleted, and the rows they leave in
// the database.
#include "ArticlesFixture.h"
#include "MEcoPart.h"
#include "MFamille.h"
#include "MSousFamille.h"
#include "MUnite.h"

namespace {

using Kind = ScriptedMessages::Kind;

struct Listes : ArticlesFixture, TVueSaisieReference {
    QStringList focus;
    void Montrer(const QString& controle) override { focus << controle; }

    template <class Module> std::unique_ptr<Module> ouvrir()
    {
        auto md = std::make_unique<Module>();
        md->Vue = this;
        md->Ouvrir();
        return md;
    }
    // A row typed into the module's query and posted; false when a check refused
    // it.
    bool saisir(TDonneesReference& md, const ParametresSql& valeurs)
    {
        md.Requete.Append();
        for (const auto& [nom, v] : valeurs)
            md.Requete.FieldByName(nom).SetValue(v);
        try {
            md.Requete.Post();
            return true;
        } catch (const EAbort&) {
            md.Requete.Cancel();
            return false;
        }
    }
    int compte(const QString& table) { return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};

TEST_F(Listes, AUnitIsRefusedWhenItsCodeInCapitalsExists)
{
    auto md = ouvrir<TMdUnite>();
    EXPECT_TRUE(saisir(*md, {{QStringLiteral("CODE"), QStringLiteral("KG")}, {QStringLiteral("LIBELLE"), QStringLiteral("Kilogramme")}}));
    const struct {
        const char* code;
        const char* libelle;
        const char* message;
        const char* controle;
    } refus[] = {
        {"kg", "kilo",
            "Une unité avec un code identique a déjà été paramétrée,<B> création "
            "impossible, veuillez vérifier votre saisie</B>",
            "EdCode"},
        {" ", "Vide", "Le champ \"<B>CODE</B>\" est obligatoire", "EdCode"},
        {"M", "  ", "Le champ \"<B>LIBELLE</B>\" est obligatoire", "EdLibelle"},
    };
    for (const auto& r : refus) {
        messages.clear();
        focus.clear();
        EXPECT_FALSE(
            saisir(*md, {{QStringLiteral("CODE"), QString::fromLatin1(r.code)}, {QStringLiteral("LIBELLE"), QString::fromLatin1(r.libelle)}}));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(r.message)});
        EXPECT_EQ(focus, QStringList{QString::fromLatin1(r.controle)});
    }
    EXPECT_TRUE(saisir(*md, {{QStringLiteral("CODE"), QStringLiteral("m")}, {QStringLiteral("LIBELLE"), QStringLiteral("mètre")}}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE, ',') FROM (SELECT CODE "
                                    "FROM UNITE ORDER BY CODE)"))
                  .toString(),
        QStringLiteral("KG,m"));
}

TEST_F(Listes, AUnitInUseIsNotDeleted)
{
    auto md = ouvrir<TMdUnite>();
    saisir(*md, {{QStringLiteral("CODE"), QStringLiteral("H")}, {QStringLiteral("LIBELLE"), QStringLiteral("Heure")}});
    saisir(*md, {{QStringLiteral("CODE"), QStringLiteral("J")}, {QStringLiteral("LIBELLE"), QStringLiteral("Jour")}});
    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, UNITE) VALUES ('A1', 'H')"));
    md->Ouvrir();
    ASSERT_TRUE(md->QrUnite.Locate(QStringLiteral("CODE"), QStringLiteral("H")));
    EXPECT_THROW(md->QrUnite.Delete(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Cette unité est utilisé dans l'application, "
                                   "<B>suppression impossible</B>")});
    ASSERT_TRUE(md->QrUnite.Locate(QStringLiteral("CODE"), QStringLiteral("J")));
    md->QrUnite.Delete();
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE) FROM UNITE")).toString(), QStringLiteral("H"));
}

TEST_F(Listes, FamiliesAndSubFamilies)
{
    auto familles = ouvrir<TMdFamille>();
    EXPECT_TRUE(saisir(*familles, {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("OUT")}, {QStringLiteral("LIB_FAM"), QStringLiteral("Outils")}}));
    EXPECT_TRUE(saisir(*familles, {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("JAR")}, {QStringLiteral("LIB_FAM"), QStringLiteral("Jardin")}}));
    EXPECT_FALSE(saisir(*familles, {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("OUT")}, {QStringLiteral("LIB_FAM"), QStringLiteral("Bis")}}));
    EXPECT_FALSE(saisir(*familles, {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("VIDE")}, {QStringLiteral("LIB_FAM"), QStringLiteral(" ")}}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le champ \"<B>Libellé famille</B>\" est obligatoire")}));
    familles->Ouvrir();
    EXPECT_EQ(familles->QrFamille.FieldByName(QStringLiteral("CODE_FAMILLE")).AsString(),
        QStringLiteral("OUT")); // highest first

    auto sousFamilles = ouvrir<TMdSousFamille>();
    for (const char* famille : {"OUT", "JAR"})
        EXPECT_TRUE(saisir(*sousFamilles,
            {{QStringLiteral("CODE_FAMILLE"), QString::fromLatin1(famille)}, {QStringLiteral("CODE_SOUS_FAMILLE"), QStringLiteral("ELEC")},
                {QStringLiteral("LIB_SOUS_FAM"), QStringLiteral("Électrique")}}));
    EXPECT_FALSE(saisir(*sousFamilles,
        {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("OUT")}, {QStringLiteral("CODE_SOUS_FAMILLE"), QStringLiteral("ELEC")},
            {QStringLiteral("LIB_SOUS_FAM"), QStringLiteral("Bis")}}));
    EXPECT_EQ(compte(QStringLiteral("SOUS_FAMILLE")), 2);
    sousFamilles->FamilleImposee = QStringLiteral("JAR");
    sousFamilles->QrSousFamille.Append();
    EXPECT_EQ(sousFamilles->QrSousFamille.FieldByName(QStringLiteral("CODE_FAMILLE")).AsString(), QStringLiteral("JAR"));
    sousFamilles->QrSousFamille.Cancel();

    ParamGeneraux->SetOpeConfSupp(true);
    familles->Ouvrir(); // OUT, with a sub-family
    messages.clear();
    messages.answer(true);
    messages.answer(false);
    EXPECT_FALSE(familles->SupprimerFamille());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Suppression abandonnée")});
    EXPECT_EQ(compte(QStringLiteral("FAMILLE")), 2);

    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, FAMILLE, SOUS_FAMILLE) "
                       "VALUES ('A1', 'OUT', 'ELEC')"));
    messages.answer(true);
    messages.answer(true);
    EXPECT_TRUE(familles->SupprimerFamille());
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE_FAMILLE) FROM FAMILLE")).toString(), QStringLiteral("JAR"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CODE_FAMILLE) FROM SOUS_FAMILLE")).toString(), QStringLiteral("JAR"));
    EXPECT_TRUE(valeur(QStringLiteral("SELECT FAMILLE FROM ARTICLES WHERE ART_CODE = 'A1'")).isNull());
}

TEST_F(Listes, EcoParticipation)
{
    auto md = ouvrir<TMdEcoPart>();
    EXPECT_FALSE(saisir(*md, {{QStringLiteral("CODE"), QStringLiteral("D3E")}, {QStringLiteral("LIBELLE"), QStringLiteral("Déchets")}}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Montant éco participation</B>\" est obligatoire")});
    EXPECT_TRUE(saisir(*md,
        {{QStringLiteral("CODE"), QStringLiteral("D3E")}, {QStringLiteral("LIBELLE"), QStringLiteral("L'électroménager")},
            {QStringLiteral("MONTANT"), -1.5}}));
    EXPECT_TRUE(saisir(*md,
        {{QStringLiteral("CODE"), QStringLiteral("aucun")}, {QStringLiteral("LIBELLE"), QStringLiteral("minuscules")},
            {QStringLiteral("MONTANT"), 1.0}}));

    const struct {
        const char* code;
        const char* libelle;
        const char* trouves;
    } recherches[] = {{"d3", "", "D3E"}, {"", "L'ÉLEC", "D3E"}, {"", "'", "D3E"}, {"UC", "", "AUCUN,aucun"}, {"", "", "AUCUN,D3E,aucun"}};
    for (const auto& r : recherches) {
        md->Rechercher(QString::fromUtf8(r.code), QString::fromUtf8(r.libelle));
        QStringList codes;
        for (md->TblEcoPart.First(); !md->TblEcoPart.Eof(); md->TblEcoPart.Next())
            codes << md->TblEcoPart.FieldByName(QStringLiteral("CODE")).AsString();
        EXPECT_EQ(codes.join(QLatin1Char(',')), QString::fromLatin1(r.trouves)) << r.code << r.libelle;
    }

    messages.clear();
    for (const char* code : {"AUCUN", "aucun"}) {
        ASSERT_TRUE(md->TblEcoPart.Locate(QStringLiteral("CODE"), QString::fromLatin1(code)));
        EXPECT_THROW(md->TblEcoPart.Delete(), EAbort);
    }
    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ECO_PART) VALUES ('A1', 'D3E')"));
    ASSERT_TRUE(md->TblEcoPart.Locate(QStringLiteral("CODE"), QStringLiteral("D3E")));
    EXPECT_THROW(md->TblEcoPart.Delete(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Il vous est impossible de supprimer ce code"), QStringLiteral("Il vous est impossible de supprimer ce code"),
            QStringLiteral("Cette éco-participation est utilisée dans "
                           "l'application, <B>suppression impossible</B>")}));
    sql(QStringLiteral("DELETE FROM ARTICLES"));
    md->TblEcoPart.Delete();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECO_PART WHERE CODE = 'D3E'")).toInt(), 0);
}

} // namespace
