// The insurance and support-contract pages of the settings window.
#include "FParametrage.h"

#include "CompletionAdresse.h"
#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "MParametrage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const char* const ChampsAssurance[]
    = {"EdAssRaisoc", "EdAssAdresse", "EdAssDtDebContrat", "EdAssDtFinContrat", "EdAssNumContrat", "EdAssCouvContrat"};
const char* const ChampsCAPE[] = {"EdCAPERaisoc", "EdCAPEAdr1", "EdCAPEAdr2", "EdCAPELieuDit", "EdCAPEBP", "EdCAPECP", "EdCAPEListeCP", "EdCAPEVille",
    "EdCAPEListeVille", "EdCAPETel", "EdCAPEFax", "EdCAPEPortable", "EdCAPEEmail", "EdCAPEWeb", "EdCAPEDateDebut", "EdCAPEDatefin"};

} // namespace

void TFrmParametrage::ConstruireAssurance(QWidget* Page)
{
    auto* f = new QFormLayout(Page);
    QCheckBox* assurance = Case("CbxEntAssPro", QStringLiteral("Contrat d'assurance RC PRO"), Page);
    entreprise_->Bind(assurance, QStringLiteral("ENT_ASS_PRO"));
    f->addRow(assurance);
    // 0 as length: a date.
    const std::tuple<const char*, const char*, const char*, int> champs[] = {
        {"EdAssRaisoc", "Raison Sociale Assureur *", "ENT_ASS_RAISOC", 30},
        {"EdAssAdresse", "Adresse *", "ENT_ASS_ADR", 150},
        {"EdAssDtDebContrat", "Date de début de contrat *", "ENT_ASS_DT_CONTRAT", 0},
        {"EdAssDtFinContrat", "Date de fin de contrat", "ENT_ASS_DT_FIN_CONTRAT", 0},
        {"EdAssNumContrat", "Numéro de contrat *", "ENT_ASS_NUMCONTRAT", 30},
        {"EdAssCouvContrat", "Couverture géographique du contrat *", "ENT_ASS_COUV", 40},
    };
    for (const auto& [nom, libelle, colonne, longueur] : champs) {
        QLineEdit* e = longueur == 0 ? SaisieDate(nom, Page, *entreprise_, colonne) : Saisie(nom, Page);
        if (longueur != 0) {
            e->setMaxLength(longueur);
            entreprise_->Bind(e, QLatin1String(colonne));
        }
        f->addRow(QString::fromUtf8(libelle), e);
    }
    connect(assurance, &QCheckBox::clicked, this, [this](bool coche) {
        if (!coche)
            ViderColonnes(md_->TblEntreprise,
                {"ENT_ASS_ADR", "ENT_ASS_RAISOC", "ENT_ASS_NUMCONTRAT", "ENT_ASS_COUV", "ENT_ASS_DT_CONTRAT", "ENT_ASS_DT_FIN_CONTRAT"});
        InitAssurance();
    });
}

void TFrmParametrage::InitAssurance()
{
    const bool actif = Coche(QStringLiteral("CbxEntAssPro"));
    for (const char* nom : ChampsAssurance)
        Activer(QLatin1String(nom), actif);
}

void TFrmParametrage::ConstruireCAPE(QWidget* Page)
{
    auto* f = new QFormLayout(Page);
    QCheckBox* cape = Case("CbxCAPE", QStringLiteral("Bénéficiaire du CAPE (Contrat d'Appui  au Projet d'Entreprise)"), Page);
    contrat_->Bind(cape, QStringLiteral("CAPE_UTIL"));
    f->addRow(cape);
    const auto champ = [&](const char* nom, const char* colonne, int longueur) {
        QLineEdit* e = Saisie(nom, Page);
        e->setMaxLength(longueur);
        contrat_->Bind(e, QLatin1String(colonne));
        return e;
    };
    f->addRow(QStringLiteral("Raison Sociale *"), champ("EdCAPERaisoc", "CAPE_RAISOC", 38));
    f->addRow(QStringLiteral("Adresse *"), champ("EdCAPEAdr1", "CAPE_ADR1", 38));
    f->addRow(QString(), champ("EdCAPEAdr2", "CAPE_ADR2", 38));
    f->addRow(QStringLiteral("Lieu dit"), champ("EdCAPELieuDit", "CAPE_LIEU_DIT", 38));
    f->addRow(QStringLiteral("Boite Postale"), champ("EdCAPEBP", "CAPE_BP", 15));
    auto* ligne = new QHBoxLayout;
    QLineEdit* cp = champ("EdCAPECP", "CAPE_CP", 10);
    auto* listeCp = new QComboBox(Page);
    listeCp->setObjectName(QStringLiteral("EdCAPEListeCP"));
    QLineEdit* ville = champ("EdCAPEVille", "CAPE_VILLE", 54);
    auto* listeVille = new QComboBox(Page);
    listeVille->setObjectName(QStringLiteral("EdCAPEListeVille"));
    for (QWidget* w : std::initializer_list<QWidget*>{cp, listeCp, ville, listeVille})
        ligne->addWidget(w);
    f->addRow(QStringLiteral("C.P. / Ville *"), ligne);
    f->addRow(QStringLiteral("Téléphone"), champ("EdCAPETel", "CAPE_TEL", 10));
    f->addRow(QStringLiteral("Fax"), champ("EdCAPEFax", "CAPE_FAX", 10));
    f->addRow(QStringLiteral("Portable"), champ("EdCAPEPortable", "CAPE_PORTABLE", 10));
    f->addRow(QStringLiteral("Courriel *"), champ("EdCAPEEmail", "CAPE_MAIL", 64));
    f->addRow(QStringLiteral("Site Web"), champ("EdCAPEWeb", "CAPE_SITE_WEB", 64));
    f->addRow(QStringLiteral("Date de début de contrat *"), SaisieDate("EdCAPEDateDebut", Page, *contrat_, "CAPE_DATE_DEBUT"));
    f->addRow(QStringLiteral("Date de fin de contrat *"), SaisieDate("EdCAPEDatefin", Page, *contrat_, "CAPE_DATE_FIN"));
    cape_ = new TCompletionAdresse(md_->QrCAPE, *contrat_, {md_->QrRechCP, md_->QrListeVille, md_->QrCodePostaux},
        {cp, listeCp, ville, listeVille, "CAPE_CP", "CAPE_VILLE", false}, this);
    connect(cape, &QCheckBox::clicked, this, [this](bool coche) {
        if (!coche)
            ViderColonnes(md_->QrCAPE,
                {"CAPE_RAISOC", "CAPE_ADR1", "CAPE_ADR2", "CAPE_LIEU_DIT", "CAPE_BP", "CAPE_CP", "CAPE_VILLE", "CAPE_TEL", "CAPE_FAX",
                    "CAPE_PORTABLE", "CAPE_MAIL", "CAPE_SITE_WEB", "CAPE_DATE_DEBUT", "CAPE_DATE_FIN"});
        InitCAPE();
    });
}

void TFrmParametrage::InitCAPE()
{
    const bool actif = Coche(QStringLiteral("CbxCAPE"));
    for (const char* nom : ChampsCAPE)
        Activer(QLatin1String(nom), actif);
}
