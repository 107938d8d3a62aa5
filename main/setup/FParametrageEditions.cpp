// The printing pages of the settings window: margins and printed mentions, print defaults, and the
// layout of the documents' tables.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "MBaseFactDev.h"
#include "MParametrage.h"
#include "OptionsLiees.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const TOption Mentions[] = {
    {"CbxImpEnt", "Raison sociale de l'auto-entreprise", "IMP_ENT"},
    {"CbLogo", "Logo de l'auto-entreprise", "LOGO_ENTREPRISE"},
    {"CbAdresse", "Adresse de la micro-entreprise", "BLOCK_ADRESSE"},
    {"CbCGA", "Membre d'une association agréée, le règlement par chèques est accepté", "MEMBRE_CGA"},
    {"CbRCS", "Inscrit RCS", "INSCRIT_RCS"},
    {"CbRM", "Inscrit RM", "INSCRIT_RM"},
    {"CbTVA", "TVA non applicable art. 293 B du CGI", "TVA_NON_APPLIC"},
    {"CbSIRET", "SIRET & NAF", "SIRET_NAF"},
    {"CbART441", "Art. D. 441-5. - Le montant de l'indemnité forfaitaire pour frais de recouvrement...", "ART_441"},
    {"CbAssPro", "Assurance professionnelle (Assureur - Adresse - N° de contrat - Couverture géographique)", "ASS_PRO"},
    {"CbImpTVA", "Numéro de TVA (pour les entreprises redevables)", "IMP_NUM_TVA"},
};

const TOption LignesEdt[] = {
    {"CbxImpRgltHorsAcpt", "Récapitulatif - imprimer la ligne \"Règlement hors Acompte\"", "IMP_RGLTHORSACPT"},
    {"CbxImpAcompte", "Récapitulatif - Imprimer la ligne \"Acompte\"", "IMP_ACOMPTE"},
    {"DBAdvOfficeCheckBox6", "Imprimer la date d'édition sur devis, BdC, Vuvovuda, etc. ", "IMP_DATEEDITION"},
    {"DBAdvOfficeCheckBox16", "Edition du lien internet de l'article/prestation ", "IMP_ARTLIBCOURT"},
};

const TOption LignesGenerales[] = {
    {"DBAdvOfficeCheckBox51", "Edition de devis et factures, sous-totaux matériel & MO", "SOUS_TOT_FACT"},
    {"DBAdvOfficeCheckBox1", "Edition de la ligne de marge du logo", "EDT_MARGE_LOGO"},
    {"DBAdvOfficeCheckBox7", "Edition de la ligne de marge de l'adresse client ", "EDT_MARGE_ADR"},
    {"CbxEdtBordereau", "Imprimer le papillon à découper sur les factures pour les règlements en Espèces, Chèque, CESU & CESU Pré-Financé",
        "EDT_BORDEREAU"},
};

const TOption Impression[] = {
    {"DBAdvOfficeCheckBox8", "Envoi par mail", "IMP_ENVOI_MAIL"},
    {"CbxImpNoirEtBlanc", "Impression en Noir & Blanc", "IMP_NOIR_ET_BLANC"},
    {"DBAdvOfficeCheckBox14", "Impression en Noir & Blanc (fichiers PDF)", "PDF_NOIR_ET_BLANC"},
    {"CbxPDFMentions", "Impression PDF à l'identique de l'impression papier", "PDF_MENTIONS"},
};

const TOption Cadres[] = {
    {"CbxEncadrerTabRef", "Encadrer le tableau de Références", "MEP_HEADER"},
    {"CbxPoliceHeader", "Police en gras dans le tableau de référence", "MEP_POLICE_HEADER"},
    {"CbxTableauArticles", "Encadrer le tableau \"Lignes de facture\"", "MEP_TABLEAU"},
    {"CbxTableauModPai", "Encadrer le tableau \"Modalités de règlement\"", "MEP_MODPAI"},
    {"CdxTableauRecap", "Encadrer le tableau \"Récapitulatif\"", "MEP_RECAP"},
    {"DBAdvOfficeCheckBox18", "Encadrer le tableau \"Virement\"", "MEP_VIREMENT"},
    {"DBAdvOfficeCheckBox22", "Encadrer le tableau \"TVA\"", "MEP_TVA"},
};

QGroupBox* BoiteChoix(QButtonGroup* Groupe, const QString& Titre, QWidget* Page)
{
    auto* boite = new QGroupBox(Titre, Page);
    auto* ligne = new QHBoxLayout(boite);
    for (QAbstractButton* b : Groupe->buttons())
        ligne->addWidget(b);
    return boite;
}

} // namespace

void TFrmParametrage::ConstruireEditions()
{
    TSQuery& edt = md_->TblParam_Edt;
    QWidget* general = AdvPrincipale->widget(12);
    auto* f = new QFormLayout(general);
    for (const auto& [nom, libelle, colonne] :
        {std::tuple{"EdTopMargin", "Haut de page * (mm)", "TOP_MARGIN"}, std::tuple{"EdBottomMargin", "Bas de page * (mm)", "BOTTOM_MARGIN"}}) {
        QLineEdit* e = Saisie(nom, general);
        e->setValidator(new QDoubleValidator(0, 100, 2, e));
        edt_->Bind(e, QLatin1String(colonne));
        f->addRow(QString::fromUtf8(libelle), e);
    }
    QCheckBox* preImprime
        = Case("CbPreImprime", QStringLiteral("Utilisation de papier pré-imprimé avec mentions obligatoires déjà présentes"), general);
    edt_->Bind(preImprime, QStringLiteral("PRE_IMPRIME"));
    f->addRow(preImprime);
    auto* mentions = new QGroupBox(QStringLiteral("Mention à afficher à l'impression (sortie imprimante)"), general);
    auto* fm = new QFormLayout(mentions);
    AjouterOptions(fm, edt_, Mentions, mentions);
    f->addRow(mentions);
    QCheckBox* virement = Case("CbxImpVirement", QStringLiteral("Imprimer vos coordonnées bancaires pour les règlements par virement"), general);
    edt_->Bind(virement, QStringLiteral("IMP_VIREMENT"));
    f->addRow(virement);
    QButtonGroup* rib = GroupeChoix("RgRIB_IBAN", {QStringLiteral("Imprimer RIB"), QStringLiteral("ImprimerIBAN-BIC")}, general);
    QGroupBox* boiteRib = BoiteChoix(rib, QString(), general);
    boiteRib->setObjectName(QStringLiteral("GbxRIB_IBAN"));
    f->addRow(boiteRib);
    AjouterOptions(f, generaux_, LignesGenerales, general);
    AjouterOptions(f, edt_, LignesEdt, general);
    QCheckBox* pdf = Case("CbxUtilImpPDF", QStringLiteral("Utiliser une imprimante PDF"), general);
    edt_->Bind(pdf, QStringLiteral("UTIL_IMP_PDF"));
    f->addRow(pdf);
    auto* imprimante = new QComboBox(general);
    imprimante->setObjectName(QStringLiteral("EdImprimantePDF"));
    edt_->Bind(imprimante, QStringLiteral("IMPRIMANTE_PDF"));
    f->addRow(Libelle("LblImprimantePDF", QStringLiteral("Imprimante PDF"), general), imprimante);
    QPushButton* defaut = Bouton("BtnValDefaut", QStringLiteral("Valeurs par défaut"), general);
    f->addRow(defaut);

    const auto activerMentions = [this](bool actif) {
        for (const TOption& o : Mentions)
            Activer(QLatin1String(o.Nom), actif);
    };
    connect(preImprime, &QCheckBox::clicked, this, [this, &edt, activerMentions](bool coche) {
        EditerLigne(md_->TblEntreprise);
        if (!coche)
            for (const TOption& o : Mentions)
                if (QLatin1String(o.Colonne) != QLatin1String("IMP_NUM_TVA"))
                    EcrireLigne(edt, o.Colonne, QStringLiteral("T"));
        activerMentions(coche);
    });
    connect(defaut, &QPushButton::clicked, this, [&edt, activerMentions] {
        EcrireLigne(edt, "TOP_MARGIN", 5.0);
        EcrireLigne(edt, "BOTTOM_MARGIN", 5.0);
        EcrireLigne(edt, "PRE_IMPRIME", QStringLiteral("F"));
        for (const char* c :
            {"LOGO_ENTREPRISE", "BLOCK_ADRESSE", "MEMBRE_CGA", "INSCRIT_RCS", "INSCRIT_RM", "TVA_NON_APPLIC", "SIRET_NAF", "ART_441"})
            EcrireLigne(edt, c, QStringLiteral("T"));
        EcrireLigne(edt, "IMP_VIREMENT", QStringLiteral("F"));
        activerMentions(false);
    });
    connect(virement, &QCheckBox::clicked, boiteRib, &QWidget::setEnabled);
    connect(rib, &QButtonGroup::idClicked, this, [&edt](int id) { EcrireLigne(edt, "IMP_RIB_IBAN", id); });
    connect(pdf, &QCheckBox::clicked, this, [this, &edt](bool coche) {
        if (!coche)
            EcrireLigne(edt, "IMPRIMANTE_PDF", QString(QStringLiteral("")));
        Activer(QStringLiteral("EdImprimantePDF"), coche);
        Activer(QStringLiteral("LblImprimantePDF"), coche);
    });

    TSQuery& imp = md_->QrParamImp;
    QWidget* impression = AdvPrincipale->widget(17);
    auto* fi = new QFormLayout(impression);
    QButtonGroup* choix = GroupeChoix("RgChoixImpression", {QStringLiteral("Impression directe"), QStringLiteral("Prévisualisation")}, impression);
    fi->addRow(BoiteChoix(choix, QStringLiteral("Valeurs par défaut pour l'impression"), impression));
    AjouterOptions(fi, imp_, Impression, impression);
    connect(choix, &QButtonGroup::idClicked, this, [&imp](int id) { EcrireLigne(imp, "IMP_VAL_DEF", QLatin1String(id == 0 ? "I" : "P")); });
    // The PDF follows the paper's black and white while it prints the same.
    connect(findChild<QCheckBox*>(QStringLiteral("CbxImpNoirEtBlanc")), &QCheckBox::clicked, this, [this, &imp](bool coche) {
        if (imp.FieldByName(QStringLiteral("PDF_MENTIONS")).AsString() == QLatin1String("T"))
            EcrireLigne(imp, "PDF_NOIR_ET_BLANC", QLatin1String(coche ? "T" : "F"));
        imp_->Refresh();
    });
    connect(findChild<QCheckBox*>(QStringLiteral("CbxPDFMentions")), &QCheckBox::clicked, this, [this, &imp](bool coche) {
        if (coche)
            EcrireLigne(imp, "PDF_NOIR_ET_BLANC", imp.FieldByName(QStringLiteral("IMP_NOIR_ET_BLANC")).AsString());
        imp_->Refresh();
    });

    TSQuery& mep = md_->QrParamMEP;
    QWidget* miseEnPage = AdvPrincipale->widget(18);
    auto* fp = new QFormLayout(miseEnPage);
    QButtonGroup* modele = GroupeChoix("RgChoixMEP", {QStringLiteral("Sélection #1"), QStringLiteral("Sélection #2")}, miseEnPage);
    fp->addRow(BoiteChoix(modele, QString(), miseEnPage));
    for (const char* nom : {"ImgMiseEnPage1", "ImgMiseEnPage2"})
        fp->addRow(Libelle(nom, QString::fromUtf8(QByteArray(nom) == "ImgMiseEnPage1" ? "Sélection #1" : "Sélection #2"), miseEnPage));
    AjouterOptions(fp, mep_, Cadres, miseEnPage);
    connect(modele, &QButtonGroup::idClicked, this, [this, &mep](int id) {
        EcrireLigne(mep, "MEP_CHOIX", id);
        InitEditions(18);
    });
}

void TFrmParametrage::InitEditions(int Page)
{
    switch (Page) {
    case 12: {
        TSQuery& imprimantes = MdBaseFactDev->QrImprimante;
        imprimantes.Close();
        imprimantes.Open();
        auto* liste = findChild<QComboBox*>(QStringLiteral("EdImprimantePDF"));
        const QString choisie = md_->TblParam_Edt.Active() ? md_->TblParam_Edt.FieldByName(QStringLiteral("IMPRIMANTE_PDF")).AsString() : QString();
        liste->clear();
        for (imprimantes.First(); !imprimantes.Eof(); imprimantes.Next())
            liste->addItem(imprimantes.FieldByName(QStringLiteral("IMPRIMANTE")).AsString());
        liste->setCurrentIndex(liste->findText(choisie));
        for (const TOption& o : Mentions)
            Activer(QLatin1String(o.Nom), Coche(QStringLiteral("CbPreImprime")));
        Activer(QStringLiteral("GbxRIB_IBAN"), Coche(QStringLiteral("CbxImpVirement")));
        if (md_->TblParam_Edt.Active())
            if (QAbstractButton* b = findChild<QButtonGroup*>(QStringLiteral("RgRIB_IBAN"))
                                         ->button(md_->TblParam_Edt.FieldByName(QStringLiteral("IMP_RIB_IBAN")).AsInteger()))
                b->setChecked(true);
        for (const char* n : {"EdImprimantePDF", "LblImprimantePDF"})
            Activer(QLatin1String(n), Coche(QStringLiteral("CbxUtilImpPDF")));
        break;
    }
    case 17: {
        const QString choix = md_->QrParamImp.Active() ? md_->QrParamImp.FieldByName(QStringLiteral("IMP_VAL_DEF")).AsString() : QString();
        if (choix == QLatin1String("I") || choix == QLatin1String("P"))
            findChild<QButtonGroup*>(QStringLiteral("RgChoixImpression"))->button(choix == QLatin1String("I") ? 0 : 1)->setChecked(true);
        break;
    }
    case 18: {
        const int modele
            = md_->QrParamMEP.Active() && !md_->QrParamMEP.IsEmpty() ? md_->QrParamMEP.FieldByName(QStringLiteral("MEP_CHOIX")).AsInteger() : 0;
        if (QAbstractButton* b = findChild<QButtonGroup*>(QStringLiteral("RgChoixMEP"))->button(modele))
            b->setChecked(true);
        findChild<QWidget*>(QStringLiteral("ImgMiseEnPage1"))->setVisible(modele == 0);
        findChild<QWidget*>(QStringLiteral("ImgMiseEnPage2"))->setVisible(modele == 1);
        break;
    }
    default:
        break;
    }
}
