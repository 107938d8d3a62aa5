// The identity pages of the settings window: the company's details, the header lines and the
// director, and the registration numbers.
#include "FParametrage.h"

#include "CompletionAdresse.h"
#include "Controles.h"
#include "EditionLigne.h"
#include "FAideSIRET.h"
#include "FSelNAF.h"
#include "FieldBinder.h"
#include "MParametrage.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TSaisieLiee {
    const char* Nom;
    const char* Colonne;
    int Longueur;
};

QLineEdit* Liee(TFieldBinder* Binder, const TSaisieLiee& S, QWidget* Parent)
{
    QLineEdit* e = Saisie(S.Nom, Parent);
    e->setMaxLength(S.Longueur);
    Binder->Bind(e, QLatin1String(S.Colonne));
    return e;
}

} // namespace

void TFrmParametrage::ConstruireCoordonnees(QWidget* Page)
{
    auto* colonne = new QVBoxLayout(Page);
    auto* identite = new QFormLayout;
    identite->addRow(QStringLiteral("Raison  Sociale *"), Liee(entreprise_, {"EdRaisoc", "ENT_RAISOC", 64}, Page));
    const auto numero = [&](const QString& libelle, TSaisieLiee prefixe, TSaisieLiee numero) {
        auto* ligne = new QHBoxLayout;
        QLineEdit* p = Liee(entreprise_, prefixe, Page);
        p->setMaximumWidth(60);
        p->setToolTip(QStringLiteral("Le préfixe du téléphone est '+33' pour la France"));
        ligne->addWidget(p);
        ligne->addWidget(Liee(entreprise_, numero, Page));
        identite->addRow(libelle, ligne);
    };
    numero(QStringLiteral("Téléphone"), {"EdCliPRefTel", "ENT_PREF_TEL", 4}, {"EdEntTel", "ENT_TEL", 10});
    numero(QStringLiteral("Fax"), {"EdCliPRefFax", "ENT_PREF_FAX", 4}, {"EdCliFax", "ENT_FAX", 10});
    numero(QStringLiteral("Portable"), {"EdEntPrefPort", "ENT_PREF_PORT", 4}, {"EdEntPort", "ENT_PORTABLE", 10});
    identite->addRow(QStringLiteral("Courriel *"), Liee(entreprise_, {"EdEntMail", "ENT_MAIL", 64}, Page));
    identite->addRow(QStringLiteral("Site Web"), Liee(entreprise_, {"EdSiteWeb", "ENT_WEB", 64}, Page));
    colonne->addLayout(identite);

    const auto adresse = [&](QGroupBox* groupe, std::initializer_list<TSaisieLiee> lignes, TSaisieLiee cp, const char* listeCp, TSaisieLiee ville,
                             const char* listeVille) {
        auto* f = new QFormLayout(groupe);
        const char* libelles[] = {"Adresse *", "", "Lieu dit", "Boite Postale"};
        int i = 0;
        for (const TSaisieLiee& l : lignes)
            f->addRow(QString::fromUtf8(libelles[i++]), Liee(entreprise_, l, groupe));
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(Liee(entreprise_, cp, groupe));
        auto* lcp = new QComboBox(groupe);
        lcp->setObjectName(QLatin1String(listeCp));
        lcp->hide();
        ligne->addWidget(lcp);
        ligne->addWidget(Liee(entreprise_, ville, groupe), 1);
        auto* lville = new QComboBox(groupe);
        lville->setObjectName(QLatin1String(listeVille));
        lville->hide();
        ligne->addWidget(lville, 1);
        f->addRow(QStringLiteral("C.P. / Ville *"), ligne);
    };
    auto* siege = new QGroupBox(QStringLiteral("Adresse Siège social ou domicile"), Page);
    siege->setObjectName(QStringLiteral("GbxAdrSiege"));
    adresse(siege,
        {{"EdEntAdr1", "ENT_ADR1", 38}, {"EdEntADr2", "ENT_ADR2", 38}, {"EdLieuDit", "ENT_LIEU_DIT", 38}, {"EdBoitePostale", "ENT_BP", 15}},
        {"EdEntCP", "ENT_CP", 10}, "EdListCP", {"EdEntVille", "ENT_VILLE", 54}, "EdListVille");
    colonne->addWidget(siege);
    QCheckBox* facturation = Case("CbxAdrFacturation", QStringLiteral("Autre adresse de facturation"), Page);
    entreprise_->Bind(facturation, QStringLiteral("ENT_ADR_F"));
    colonne->addWidget(facturation);
    auto* fact = new QGroupBox(Page);
    fact->setObjectName(QStringLiteral("GbxAdrFact"));
    adresse(fact,
        {{"EdEntAdr1Fact", "ENT_ADR_1_FACT", 38}, {"EdEntAdr2Fact", "ENT_ADR_2_FACT", 38}, {"EdLieuDitFact", "ENT_LIEU_DIT_FACT", 38},
            {"EdEntBPFact", "ENT_ADR_BP_FACT", 15}},
        {"EdEntCPFact", "ENT_ADR_CP_FACT", 10}, "LstEntCPFact", {"EdEntVilleFact", "ENT_ADR_VILLE_FACT", 54}, "LstEntVilleFact");
    colonne->addWidget(fact);
    colonne->addStretch();
    const TRequetesAdresse requetes{md_->QrRechCP, md_->QrListeVille, md_->QrCodePostaux};
    const auto controles
        = [Page](const char* cp, const char* listeCp, const char* ville, const char* listeVille, const char* colCp, const char* colVille, bool fact) {
              return TControlesAdresse{Page->findChild<QLineEdit*>(QLatin1String(cp)), Page->findChild<QComboBox*>(QLatin1String(listeCp)),
                  Page->findChild<QLineEdit*>(QLatin1String(ville)), Page->findChild<QComboBox*>(QLatin1String(listeVille)), colCp, colVille, fact};
          };
    siege_ = new TCompletionAdresse(md_->TblEntreprise, *entreprise_, requetes,
        controles("EdEntCP", "EdListCP", "EdEntVille", "EdListVille", "ENT_CP", "ENT_VILLE", false), this);
    facturation_ = new TCompletionAdresse(md_->TblEntreprise, *entreprise_, requetes,
        controles("EdEntCPFact", "LstEntCPFact", "EdEntVilleFact", "LstEntVilleFact", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT", true), this);
    connect(facturation, &QCheckBox::clicked, this, [this](bool coche) {
        if (!coche)
            ViderColonnes(md_->TblEntreprise,
                {"ENT_ADR_1_FACT", "ENT_ADR_2_FACT", "ENT_LIEU_DIT_FACT", "ENT_ADR_BP_FACT", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT"});
        ActiverFacturation(coche);
    });
}

void TFrmParametrage::ActiverFacturation(bool Actif)
{
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("GbxAdrFact")))
        g->setEnabled(Actif);
}

void TFrmParametrage::ConstruireComplements(QWidget* Page)
{
    auto* f = new QFormLayout(Page);
    for (const TSaisieLiee& l : {TSaisieLiee{"EdCpltLig1", "ENTETE_FACT_LIG1", 60}, TSaisieLiee{"EdCpltLig2", "ENTETE_FACT_LIG2", 60},
             TSaisieLiee{"EdCpltLig3", "ENTETE_FACT_LIG3", 60}})
        f->addRow(QStringLiteral("Complément d'information sur l'entreprise"), Liee(prefixe_, l, Page));
    auto* civilite = new QComboBox(Page);
    civilite->setObjectName(QStringLiteral("CbxCivilite"));
    civilite->addItems({QStringLiteral("Mme"), QStringLiteral("Mle"), QStringLiteral("M."), QStringLiteral("Maître"), QStringLiteral("Docteur")});
    f->addRow(QStringLiteral("Civilité"), civilite);
    f->addRow(QStringLiteral("Nom"), Liee(entreprise_, {"DBAdvEdit2", "NOM_DIRIGEANT", 64}, Page));
    f->addRow(QStringLiteral("Prénom"), Liee(entreprise_, {"DBAdvEdit3", "PRENOM_DIRIGEANT", 64}, Page));
    // The civility is written at the save; choosing one is a change to save.
    connect(civilite, &QComboBox::activated, this, [this] { EditerLigne(md_->TblEntreprise); });
}

void TFrmParametrage::ChoisirCivilite()
{
    bool entier = false;
    const int index = md_->TblEntreprise.FieldByName(QStringLiteral("CIV_DIRIGEANT")).AsString().toInt(&entier);
    findChild<QComboBox*>(QStringLiteral("CbxCivilite"))->setCurrentIndex(entier ? index : -1);
}

void TFrmParametrage::ConstruireImmatriculation(QWidget* Page)
{
    auto* f = new QFormLayout(Page);
    QCheckBox* enCours = Case("CbxEnCoursImmat", QStringLiteral("Non immatriculé ou en attente du N° de SIRET / SIREN"), Page);
    entreprise_->Bind(enCours, QStringLiteral("EN_COURS_IMMAT_SIRET"));
    f->addRow(enCours);
    auto* siret = new QHBoxLayout;
    siret->addWidget(Liee(entreprise_, {"EdSIRET", "ENT_SIRET", 14}, Page));
    QPushButton* aideSiret = Bouton("BtnAideSiret", QStringLiteral("?"), Page);
    aideSiret->setToolTip(QStringLiteral("Aide sur le SIRET"));
    siret->addWidget(aideSiret);
    f->addRow(QStringLiteral("SIRET *"), siret);
    f->addRow(QStringLiteral("SIREN *"), Liee(entreprise_, {"EdSIREN", "ENT_SIREN", 9}, Page));
    auto* naf = new QHBoxLayout;
    naf->addWidget(Liee(entreprise_, {"EdNAF", "ENT_NAF", 5}, Page));
    QPushButton* aideNaf = Bouton("BtnAide", QStringLiteral("Rechercher"), Page);
    aideNaf->setToolTip(QStringLiteral("Rechercher Code NAF/APE"));
    naf->addWidget(aideNaf);
    QLabel* libelle = Libelle("lblLibelleNAF", QString(), Page);
    naf->addWidget(libelle, 1);
    f->addRow(QStringLiteral("NAF / APE *"), naf);
    const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*, int> registres[] = {
        {"CbxRCS", "Inscrit au Registre du Commerce et des Sociétés (RCS)", "ENT_RCS", "EdNumRCS", "N° RCS", "NUM_RCS", 60},
        {"CbxRM", "Inscrit au Répertoire des Métiers (RM)", "ENT_RM", "EdNumRM", "N° RM", "NUM_RM", 30},
        {"CbxEntFormateur", "Formateur", "ENT_FORMATEUR", "EdNumFormateur", "N° de déclaration d'activité", "NUM_FORMATEUR", 20},
    };
    for (const auto& [nomCase, texte, colCase, nomEdit, libEdit, colEdit, longueur] : registres) {
        QCheckBox* c = Case(nomCase, QString::fromUtf8(texte), Page);
        entreprise_->Bind(c, QLatin1String(colCase));
        f->addRow(c);
        QLabel* l = Libelle((QByteArray("Lbl") + nomEdit).constData(), QString::fromUtf8(libEdit), Page);
        f->addRow(l, Liee(entreprise_, {nomEdit, colEdit, longueur}, Page));
        connect(c, &QCheckBox::clicked, this, [this] { ActiverImmatriculation(true); });
    }
    f->addRow(QStringLiteral("Numéro de TVA"), Liee(entreprise_, {"DBAdvEdit4", "NUM_TVA", 14}, Page));
    connect(enCours, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            ViderColonnes(md_->TblEntreprise, {"ENT_SIRET", "ENT_SIREN", "ENT_NAF"});
        ActiverImmatriculation(false);
    });
    connect(aideSiret, &QPushButton::clicked, this, [] {
        TFrmAideSIRET* aide = nullptr;
        CreerFicheSelect(aide);
    });
    connect(aideNaf, &QPushButton::clicked, this, [this, libelle] {
        QString code, lib;
        if (!SelectCodeNAF(code, lib))
            return;
        TSQuery& e = md_->TblEntreprise;
        EditerLigne(e);
        e.FieldByName(QStringLiteral("ENT_NAF")).SetAsString(code);
        libelle->setText(lib);
    });
}

void TFrmParametrage::ActiverImmatriculation(bool ViderNumeros)
{
    const bool enCours = Coche(QStringLiteral("CbxEnCoursImmat"));
    for (const char* nom : {"EdSIRET", "EdSIREN", "EdNAF", "BtnAideSiret", "BtnAide"})
        Activer(QLatin1String(nom), !enCours);
    const std::tuple<const char*, const char*, const char*> registres[]
        = {{"CbxRCS", "EdNumRCS", "NUM_RCS"}, {"CbxRM", "EdNumRM", "NUM_RM"}, {"CbxEntFormateur", "EdNumFormateur", "NUM_FORMATEUR"}};
    for (const auto& [nomCase, nomEdit, colonne] : registres) {
        const bool coche = Coche(QLatin1String(nomCase));
        Activer(QLatin1String(nomEdit), coche);
        Activer(QStringLiteral("Lbl") + QLatin1String(nomEdit), coche);
        TSQuery& e = md_->TblEntreprise;
        if (!coche && ViderNumeros && !e.FieldByName(QLatin1String(colonne)).AsString().isEmpty())
            ViderColonnes(e, {colonne});
    }
}
