// The translation wizard and the language picker on the settings module.
#include "FLangue.h"
#include "FSelLangue.h"
#include "Grille.h"
#include "ModuleParametrage.h"
#include "PiloteModal.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace {

using Kind = ScriptedMessages::Kind;

// Fills every empty edit of the step shown, then goes on.
void RemplirEtape(QWidget& w)
{
    for (QLineEdit* e : w.findChild<QStackedWidget*>(QStringLiteral("Etapes"))->currentWidget()->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("Ed")) && e->text().isEmpty() && !e->isReadOnly())
            Taper(w, e->objectName().toLatin1().constData(), QStringLiteral("xx"));
    Cliquer(w, "BtnSuivant");
}

class Langues : public ModuleParametrage {
protected:
    void Traduire(const std::function<void(QWidget&)>& Etapes)
    {
        md->QrLanguage.Append();
        TFrmLangue fenetre(*md, true);
        PiloteModal pilote;
        pilote.Puis(QStringLiteral("FrmLangue"), Etapes);
        pilote.Executer([&] { fenetre.exec(); });
    }
};

} // namespace

TEST_F(Langues, UnCodeExistantEstRefuseEnQuittantLeCode)
{
    Sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    md->Ouvrir();
    Traduire([](QWidget& w) {
        Taper(w, "EdCODE_LANG", QStringLiteral("EN"));
        EXPECT_EQ(w.focusWidget(), w.findChild<QWidget*>(QStringLiteral("EdCODE_LANG")));
        Cliquer(w, "BtnPrec");
    });
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le code langue saisi existe déjà, veuillez modifier votre saisie")});
    EXPECT_FALSE(md->QrLanguage.UpdatesPending());
}

TEST_F(Langues, UnChampObligatoireVideArreteLEtape)
{
    Traduire([](QWidget& w) {
        Taper(w, "EdCODE_LANG", QStringLiteral("EN"));
        RemplirEtape(w);
        Taper(w, "EdENT_PHONE", QStringLiteral("Phone"));
        Cliquer(w, "BtnSuivant");
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Traduction - Etape #2 - Traduction des éléments d'entête de document"));
        Cliquer(w, "BtnAnnuler");
    });
    EXPECT_EQ(Erreurs(), QStringList{QStringLiteral("Le champ \"<B>Fax (Entreprise)</B>\" est obligatoire")});
}

TEST_F(Langues, AnnulerALaDerniereEtapeNeLaisseAucuneLangue)
{
    Traduire([](QWidget& w) {
        Taper(w, "EdCODE_LANG", QStringLiteral("DE"));
        for (int i = 0; i < 6; ++i)
            RemplirEtape(w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Traduction - Etape #7 - Mentions légales Bons de commande"));
        Cliquer(w, "BtnAnnuler");
    });
    EXPECT_FALSE(md->QrLanguage.UpdatesPending());
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(Nombre(QStringLiteral("LANGUAGE")), 0);
}

TEST_F(Langues, TerminerEcritLaLangueAvecLesParametres)
{
    Traduire([](QWidget& w) {
        Taper(w, "EdCODE_LANG", QStringLiteral("DE"));
        RemplirEtape(w);
        RemplirEtape(w);
        Taper(w, "EdRECAP_REMISE", QStringLiteral("Rabatt"));
        Taper(w, "EdRECAP_REMISE_FID", QStringLiteral("Treuerabatt"));
        for (int i = 0; i < 5; ++i)
            RemplirEtape(w);
    });
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valeur(QStringLiteral("SELECT RECAP_REMISE || '/' || RECAP_REMISE_FID FROM LANGUAGE WHERE CODE_LANG = 'DE'")).toString(),
        QStringLiteral("Rabatt/Treuerabatt"));
}

TEST_F(Langues, LeChoixDeLaLangue)
{
    PiloteModal pilote;
    pilote.Puis(QStringLiteral("FrmSelLangue"), [](QWidget& w) { Cliquer(w, "BtnValider"); });
    QString code = QStringLiteral("??");
    pilote.Executer([&] { EXPECT_TRUE(ChoisirLangue(code)); });
    EXPECT_EQ(code, QString());

    Sql(QStringLiteral("INSERT INTO LANGUAGE (CODE_LANG, LIBELLE_LANG) VALUES ('EN', 'Anglais')"));
    pilote.Puis(QStringLiteral("FrmSelLangue"), [](QWidget& w) { Cliquer(w, "BtnValider"); });
    pilote.Executer([&] { EXPECT_TRUE(ChoisirLangue(code)); });
    EXPECT_EQ(code, QStringLiteral("EN"));
    pilote.Puis(QStringLiteral("FrmSelLangue"), [](QWidget& w) { Cliquer(w, "BtnAnnuler"); });
    pilote.Executer([&] { EXPECT_FALSE(ChoisirLangue(code)); });
    EXPECT_EQ(code, QStringLiteral("EN"));
}
