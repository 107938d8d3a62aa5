#pragma once
// The settings data module on a real database with a valid company, the general parameters, the
// prefixes and the print settings, and a stand-in for its settings window.

#include "BaseSetup.h"
#include "CotisationsActivite.h"
#include "MParametrage.h"
#include "VueParametrage.h"

#include <map>
#include <set>

// The settings window as the module sees it: what the test ticks and chooses, and what the module
// asked it to show.
class VueFactice : public TVueParametrage {
public:
    std::set<QString> coches;
    std::map<QString, int> choix;
    std::set<QString> caches;
    std::map<QString, QString> textes;
    std::map<QString, TColor> couleurs;
    std::map<QString, bool> actifs;
    QString raisonSociale;
    QStringList dossiers;
    QString page, controle;
    bool boutons = false;

    bool Coche(const QString& c) const override { return coches.count(c) > 0; }
    int Choix(const QString& c) const override { return choix.count(c) ? choix.at(c) : -1; }
    bool Visible(const QString& c) const override { return caches.count(c) == 0; }
    void Activer(const QString& c, bool a) override { actifs[c] = a; }
    QString Texte(const QString& c) const override { return textes.count(c) ? textes.at(c) : QString(); }
    TColor CouleurChoisie(const QString& s) const override { return couleurs.count(s) ? couleurs.at(s) : 0x1FFFFFFF; }
    int HauteurDocument(const QString&) const override { return 40; }
    void MontrerControle(const QString& p, const QString& c) override
    {
        page = p;
        controle = c;
    }
    void BoutonsSaisie(bool a) override { boutons = a; }
    void MajControlesActivite() override { }
    QString RaisonSocialeAffichee() const override { return raisonSociale; }
    QStringList Dossiers() const override { return dossiers; }
};

// A company whose settings pass every check: the company row, the general parameters, the
// prefixes and the print settings.
inline void EcrireSocieteParametree(BaseFixture& F)
{
    F.sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_ADR1, ENT_CP, ENT_VILLE, ENT_MAIL, EN_COURS_IMMAT_SIRET, ENT_SIRET, ENT_SIREN, "
                         "ENT_NAF, NAF_FORCER, ENT_CAISSE, ACTIVITE, SSI, ANNEE_SSI, ENT_ADR_F, ASSUJETTI_TVA, ENT_ALSACE, ENT_MOSELLE) "
                         "VALUES ('Atelier Durand', '1 rue Haute', '75001', 'PARIS', 'contact@durand.fr', 'F', :SIRET, :SIREN, '9602A', 'F', "
                         "'A', 0, 'F', 2019, 'F', 'F', 'F', 'F')"),
        {{QStringLiteral("SIRET"), SiretValide}, {QStringLiteral("SIREN"), SirenValide}});
    F.sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, PREF_CLI, PREF_CLI_NB, NUM_DEP_CLI, SVG_AUTO, APP_MDP, ID_COULEUR_FACT, "
                         "ID_COULEUR_DEV) VALUES (1, 'F', 5, 1, 'F', 'F', 0, 0)"));
    F.sql(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT, PREF_DEV) VALUES (1, 'FA-AAAA-', 'DV-AAAA-')"));
    F.sql(QStringLiteral("INSERT INTO PARAM_EDT (ID, TOP_MARGIN, BOTTOM_MARGIN) VALUES (1, 5, 5)"));
}

class SocieteParametree : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        EcrireSocieteParametree(*this);
    }
};

class ModuleParametrage : public SocieteParametree {
protected:
    void SetUp() override
    {
        SocieteParametree::SetUp();
        vue.raisonSociale = QStringLiteral("Atelier Durand");
        vue.coches = {QStringLiteral("CbxRSIBiens")};
        md = std::make_unique<TMdParametrage>();
        md->Vue = &vue;
        md->Ouvrir();
    }
    void TearDown() override
    {
        md.reset();
        RecalculTauxCotisations = nullptr;
        SocieteParametree::TearDown();
    }

    TField& Champ(const char* nom) { return md->TblEntreprise.FieldByName(QLatin1String(nom)); }
    void Ecrire(const char* nom, const QVariant& valeur) { Champ(nom).SetValue(valeur); }
    // Posts the company record as the save button does: true when it went through.
    bool Enregistrer()
    {
        try {
            md->TblEntreprise.Post();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    QStringList Erreurs() const { return messages.textsOf(ScriptedMessages::Kind::Erreur); }
    QString Stocke(const char* colonne) { return valeur(QStringLiteral("SELECT %1 FROM ENTREPRISE").arg(QLatin1String(colonne))).toString(); }

    VueFactice vue;
    std::unique_ptr<TMdParametrage> md;
};
