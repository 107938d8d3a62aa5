// The backup, general-option, document-option and scanner pages of the settings window, and the
// document folders chosen through the folder browser.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "OptionsLiees.h"
#include "FieldBinder.h"
#include "MParametrage.h"
#include "UClassesParam.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const TOption OptionsSauvegarde[] = {
    {"CbxSvgAuto", "Sauvegarde automatique des données", "SVG_AUTO"},
    {"CbxSvgAutoFerme", "A chaque fermeture de l'application", "SVG_AUTO_FERME"},
    {"CbxSvgRappel", "Rappel automatique de la sauvegarde", "SVG_AUTO_RAPPEL"},
    {"EdNbJours", "Nombre de jours entre deux rappels ", "SVG_AUTO_NB_JOURS", TGenre::Entier},
    {"SDBText1", "Date de dernière sauvegarde", "SVG_DATE_DERN_SVG", TGenre::Lecture},
    {"SDBText2", "Date de dernière restauration", "SVG_DATE_DERN_REST", TGenre::Lecture},
    {"CbxLimit", "Limiter la conservation des fichiers de sauvegarde", "SVG_LIMIT"},
    {"EdSvgJoursLimit", "Nombre de jours de conservation", "SVG_LIMIT_JOURS", TGenre::Entier},
};

const TOption OptionsGenerales[] = {
    {"DBAdvOfficeCheckBox12", "Afficher les infos-bulles", "APP_BULLE_AIDE"},
    {"DBAdvOfficeCheckBox13", "Demander confirmation avant la suppression d'un enregistrement", "OPE_CONF_SUPP"},
    {"DBAdvOfficeCheckBox17", "Demander confirmation avant annulation d'une saisie", "CONF_ANNULATION"},
    {"CbxReplaceFichier", "Remplacer les fichiers PDF", "REPLACE_FICHIER"},
    {"CbxCalculAuto", "Activer le calcul automatique du C.A., des cotisations sociales, fiscales, C.F.P et frais de chambre", "CALCUL_AUTO"},
    {"CbxMasquerTDB", "Masquer le tableau de bord à l'ouverture de l'application", "MASQUER_TDB_OUVERTURE"},
    {"CbxFacturerTTC", "Facturer en TTC", "FACTURER_TTC"},
    {"DBAdvOfficeCheckBox9", "Activer le calcul automatique de la comptabilité à l'ouverture de l'application", "CALCUL_AUTO_COMPTA"},
};

const TOption OptionsDocuments[] = {
    {"DBAdvOfficeCheckBox3", "Afficher alertes pour factures, devis et bons de commandes en attente", "APP_ALERTE_FACT"},
    {"DBAdvOfficeCheckBox4", "Eco-participation dans les devis et factures", "ECO_PART"},
    {"CbxAppFraisPort", "Frais de port dans les devis et factures", "APP_FRAIS_PORT"},
    {"CbxFDP", "Inclure les frais de port dans la remise globale", "REM_FDP"},
    {"CbxFraisDossier", "Frais de dossier dans les devis et factures", "FRAIS_DOSSIER"},
    {"CbxFDD", "Inclure les frais de dossier dans la remise globale", "REM_FDD"},
    {"DBAdvOfficeCheckBox10", "Escompte dans les factures", "ESCOMPTE"},
    {"CbxDevFacCom", "Transformation d'un devis ou bon de commande en facture - Copier le commentaire du document d'origine", "DEV_TO_FACT_COM"},
    {"CbxDuplicom", "Duplication devis/bdc/facture - Copier le commentaire du document d'origine", "DUPLI_COM"},
    {"DBAdvOfficeCheckBox11", "Afficher la saisie de l'objet dans les devis, bons de commande, factures...", "SAISIE_REFERENCE"},
    {"DBAdvEdit5", "Pourcentage d'acompte à positionner dans les devis  et bons de commande (%)", "POURC_ACOMPTE", TGenre::Decimal},
    {"EdRemise", "Taux de pénalités de retard * (%)", "NL_TX_PEN", TGenre::Decimal},
    {"DBAdvOfficeCheckBox15", "Créer automatiquement les clients lors de la création de factures ou devis", "APP_CREAT_CLI_AUTO"},
    {"CbxDateFActure", "Date de création de la facture à la date du jour", "DATE_FACTURE"},
    {"CbxDateEncaissement", "Date d'encaissement par défaut à la date du jour", "DATE_ENCAISSEMENT"},
    {"DBAdvOfficeCheckBox5", "Prix unitaire sur 3 décimales (par défaut 2 décimales)", "PARAM_GENE_APPLI_3_DEC"},
    {"CbxArtPuUnique", "Prix unitaire ou d'achat unique par article", "ART_PU_UNIQUE"},
    {"EdTauxMarge", "Taux de marge par défaut pour les produits (%)", "TAUX_MARGE", TGenre::Decimal},
    {"DBAdvOfficeCheckBox19", "Afficher les familles dans le tableau des articles / prestations", "FAMILLE"},
    {"DBAdvOfficeCheckBox20", "Afficher les sous-familles dans le tableau des articles / prestations", "SOUS_FAMILLE"},
};

struct TDossier {
    const char* Bouton;
    const char* Texte;
    const char* Libelle;
    int Index; // in the window's folder texts
};

const TDossier DossiersPDF[] = {
    {"BtnDevis", "Rarod", "LblChemDevis", 0},
    {"BtnFactures", "Vuvovuda", "LblChemFacture", 1},
    {"BtnAvoirs", "Avoirs", "LblChemAvoir", 2},
    {"BtnAcomptes", "Acomptes", "LblChemAcompte", 3},
    {"BtnAvoirsAcomptes", "Avoirs d'acomptes", "LblChemAAcompte", 4},
    {"BtnResultat", "Résultat", "LblChemResultat", 5},
    {"BtnContacts", "Contacts", "LblChemContact", 6},
    {"BtnBdC", "Bons de commande", "LblChemBdc", 8},
    {"BtnBdCFour", "BdC Fournisseurs", "LblChemBdCFour", 9},
};
const TDossier DossierSauvegarde{"BtnRepSvg", "Sélection dossier", "LblChemSauveg", 7};
const TDossier DossierExport{"BtnExportXls", "Répertoire Exports Excel", "LblExportExcel", 10};

const QString Periodes = QStringLiteral("MTAE");

} // namespace

void TFrmParametrage::AjouterDossier(QFormLayout* Formulaire, const char* Nom, const char* Texte, const char* NomLibelle, int Index, QWidget* Page)
{
    QPushButton* b = Bouton(Nom, QString::fromUtf8(Texte), Page);
    QLabel* l = Libelle(NomLibelle, QString(), Page);
    Formulaire->addRow(b, l);
    connect(b, &QPushButton::clicked, this, [this, l, index = Index] {
        QFileDialog dialogue(this, QStringLiteral("Sélectionner un répertoire"), dossiers_.value(index));
        dialogue.setObjectName(QStringLiteral("DlgDossier"));
        dialogue.setFileMode(QFileDialog::Directory);
        dialogue.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return;
        // A folder text always ends with the separator, a drive root included.
        QString dossier = QDir::cleanPath(dialogue.selectedFiles().constFirst());
        if (!dossier.endsWith(QLatin1Char('/')))
            dossier += QLatin1Char('/');
        while (dossiers_.size() <= index)
            dossiers_ << QString();
        dossiers_[index] = dossier;
        l->setText(dossier);
        EditerLigne(md_->TblEntreprise);
    });
}

void TFrmParametrage::ConstruireOptions()
{
    QWidget* sauvegarde = AdvPrincipale->widget(11);
    auto* fs = new QFormLayout(sauvegarde);
    AjouterOptions(fs, generaux_, OptionsSauvegarde, sauvegarde);
    AjouterDossier(fs, DossierSauvegarde.Bouton, DossierSauvegarde.Texte, DossierSauvegarde.Libelle, DossierSauvegarde.Index, sauvegarde);
    const auto cocheClic
        = [this](const char* nom, auto action) { connect(findChild<QCheckBox*>(QLatin1String(nom)), &QCheckBox::clicked, this, action); };
    TSQuery& g = md_->QrParamGene;
    const auto ecrire = [&g](const char* colonne, const QVariant& valeur) { EcrireLigne(g, colonne, valeur); };
    cocheClic("CbxSvgAuto", [this, ecrire](bool coche) {
        if (!coche) {
            ecrire("SVG_AUTO_FERME", QStringLiteral("F"));
            ecrire("SVG_AUTO_RAPPEL", QStringLiteral("F"));
        }
        InitSauvegarde();
    });
    // The two ways of backing up exclude each other.
    cocheClic("CbxSvgAutoFerme", [this, ecrire](bool coche) {
        if (coche) {
            ecrire("SVG_AUTO_RAPPEL", QStringLiteral("F"));
            ecrire("SVG_AUTO_NB_JOURS", 0);
        }
        InitSauvegarde();
    });
    cocheClic("CbxSvgRappel", [this, ecrire](bool coche) {
        if (coche)
            ecrire("SVG_AUTO_FERME", QStringLiteral("F"));
        InitSauvegarde();
    });
    cocheClic("CbxLimit", [this](bool) { InitSauvegarde(); });

    QWidget* generales = AdvPrincipale->widget(15);
    auto* fg = new QFormLayout(generales);
    AjouterOptions(fg, generaux_, OptionsGenerales, generales);
    QButtonGroup* vue = GroupeChoix("RGVueTab",
        {QStringLiteral("Mensuelle"), QStringLiteral("Trimestrielle"), QStringLiteral("Annuelle"), QStringLiteral("Exercice")}, generales);
    auto* boite = new QGroupBox(QStringLiteral("Vue tableau de bord par défaut"), generales);
    auto* lvue = new QHBoxLayout(boite);
    for (QAbstractButton* b : vue->buttons())
        lvue->addWidget(b);
    fg->addRow(boite);
    connect(vue, &QButtonGroup::idClicked, this, [ecrire](int id) { ecrire("CHOIX_PERIODE", Periodes.mid(id, 1)); });
    AjouterDossier(fg, DossierExport.Bouton, DossierExport.Texte, DossierExport.Libelle, DossierExport.Index, generales);

    QWidget* documents = AdvPrincipale->widget(19);
    auto* fd = new QFormLayout(documents);
    AjouterOptions(fd, generaux_, OptionsDocuments, documents);
    auto* police = new QFontComboBox(documents);
    police->setObjectName(QStringLiteral("CmbFontName"));
    fd->addRow(QStringLiteral("Police de caractères dans les description (devis, factures,...)"), police);
    connect(police, &QFontComboBox::activated, this, [police, ecrire] {
        // The parameter object takes the font at once, before any save.
        if (ParamGeneraux != nullptr)
            ParamGeneraux->SetFontName(police->currentFont().family());
        ecrire("FONT_NAME", police->currentFont().family());
    });
    for (const auto& [frais, remise] : {std::pair{"CbxAppFraisPort", "CbxFDP"}, std::pair{"CbxFraisDossier", "CbxFDD"}})
        cocheClic(frais, [this, remise](bool coche) { Activer(QLatin1String(remise), coche); });

    QWidget* scanner = AdvPrincipale->widget(20);
    auto* groupe = new QGroupBox(QStringLiteral("Valeurs par défaut pour le scanner"), scanner);
    (new QVBoxLayout(scanner))->addWidget(groupe);
    auto* fsc = new QFormLayout(groupe);
    QLineEdit* dpi = Saisie("DBAdvEdit6", groupe);
    dpi->setValidator(new QIntValidator(0, 9600, dpi));
    scan_->Bind(dpi, QStringLiteral("DPI"));
    fsc->addRow(QStringLiteral("Résolution DPI"), dpi);
    QButtonGroup* intention = GroupeChoix("DBAdvOfficeRadioGroup1", {QStringLiteral("Couleur"), QStringLiteral("Niveau de gris")}, groupe);
    auto* lint = new QHBoxLayout;
    for (QAbstractButton* b : intention->buttons())
        lint->addWidget(b);
    fsc->addRow(QStringLiteral("Résolution image"), lint);
    connect(intention, &QButtonGroup::idClicked, this, [this](int id) { EcrireLigne(md_->QrParamScan, "INTENT", id); });

    QWidget* pdf = AdvPrincipale->widget(13);
    auto* fp = new QFormLayout(pdf);
    for (const TDossier& d : DossiersPDF)
        AjouterDossier(fp, d.Bouton, d.Texte, d.Libelle, d.Index, pdf);
}

void TFrmParametrage::InitSauvegarde()
{
    const bool auto_ = Coche(QStringLiteral("CbxSvgAuto"));
    Activer(QStringLiteral("CbxSvgAutoFerme"), auto_);
    Activer(QStringLiteral("CbxSvgRappel"), auto_);
    Activer(QStringLiteral("EdNbJours"), auto_ && Coche(QStringLiteral("CbxSvgRappel")));
    Activer(QStringLiteral("EdSvgJoursLimit"), Coche(QStringLiteral("CbxLimit")));
}

void TFrmParametrage::InitOptions(int Page)
{
    const auto montrer = [this](const TDossier& d) {
        if (auto* l = findChild<QLabel*>(QLatin1String(d.Libelle)))
            l->setText(dossiers_.value(d.Index));
    };
    TSQuery& g = md_->QrParamGene;
    switch (Page) {
    case 11:
        montrer(DossierSauvegarde);
        InitSauvegarde();
        break;
    case 13:
        for (const TDossier& d : DossiersPDF)
            montrer(d);
        break;
    case 15: {
        montrer(DossierExport);
        const int periode = g.Active() ? int(Periodes.indexOf(g.FieldByName(QStringLiteral("CHOIX_PERIODE")).AsString())) : -1;
        if (periode >= 0 && g.FieldByName(QStringLiteral("CHOIX_PERIODE")).AsString().size() == 1)
            findChild<QButtonGroup*>(QStringLiteral("RGVueTab"))->button(periode)->setChecked(true);
        Activer(QStringLiteral("CbxFDD"), Coche(QStringLiteral("CbxFraisDossier")));
        Activer(QStringLiteral("CbxFDP"), Coche(QStringLiteral("CbxAppFraisPort")));
        break;
    }
    case 19:
        if (g.Active())
            findChild<QFontComboBox*>(QStringLiteral("CmbFontName"))->setCurrentFont(QFont(g.FieldByName(QStringLiteral("FONT_NAME")).AsString()));
        Activer(QStringLiteral("CbxFDD"), Coche(QStringLiteral("CbxFraisDossier")));
        Activer(QStringLiteral("CbxFDP"), Coche(QStringLiteral("CbxAppFraisPort")));
        break;
    case 20:
        if (md_->QrParamScan.Active() && !md_->QrParamScan.IsEmpty())
            if (QAbstractButton* b = findChild<QButtonGroup*>(QStringLiteral("DBAdvOfficeRadioGroup1"))
                                         ->button(md_->QrParamScan.FieldByName(QStringLiteral("INTENT")).AsInteger()))
                b->setChecked(true);
        break;
    default:
        break;
    }
}
