#include "FResto.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "DialogueFichierSauvegarde.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QStringList Colonnes{QStringLiteral("DATE_SVG"), QStringLiteral("CHEMIN"), QStringLiteral("NOM_FIC"), QStringLiteral("VERSION_APP")};
const QStringList Titres{
    QStringLiteral("Date sauvegarde"), QStringLiteral("Dossier"), QStringLiteral("Fichier "), QStringLiteral("Version Applicative")};
// The restore date is not listed.
const QStringList ChampsCopies{
    QStringLiteral("ID"), QStringLiteral("DATE_SVG"), QStringLiteral("CHEMIN"), QStringLiteral("NOM_FIC"), QStringLiteral("VERSION_APP")};

// The backup's date centred.
class ModeleSauvegardes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::data(index, role);
    }
};

// The row leaves SAUVEGARDE at once, in a transaction of its own. True when it is gone (or was
// gone already); false, with everything as it was, when the database refused.
bool SupprimerLigne(TMdBaseFactDev& module, const QVariant& id)
{
    TSQuery& liste = module.TblResto;
    try {
        if (!liste.Locate(QStringLiteral("ID"), id))
            return true;
        liste.Delete();
        TTransactionGuard transaction(module.VaDovuzADO);
        if (!transaction.ApplyUpdates({&liste}))
            throw std::runtime_error("the deletion was refused");
        transaction.Commit();
    } catch (const std::exception& e) {
        qWarning("Suppression de la sauvegarde refusée : %s", e.what());
        liste.CancelUpdates();
        return false;
    }
    return true;
}

// Another row of the list still names that file (a list carried through a restore can name one
// file twice); unknown counts as named, since a file deleted cannot come back.
bool FichierNommeAilleurs(TSQuery& liste, const QString& fichier)
{
    try {
        liste.Close();
        liste.Open();
        for (liste.First(); !liste.Eof(); liste.Next())
            if (QDir::cleanPath(
                    QDir(liste.FieldByName(QStringLiteral("CHEMIN")).AsString()).filePath(liste.FieldByName(QStringLiteral("NOM_FIC")).AsString()))
                == QDir::cleanPath(fichier))
                return true;
    } catch (const std::exception& e) {
        qWarning("Liste des sauvegardes illisible : %s", e.what());
        return true;
    }
    return false;
}

} // namespace

TFrmResto::TFrmResto(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmResto"));
    setWindowTitle(QStringLiteral("Liste des sauvegardes de l'application Ombrix Zozuv-Oridurud TVA 2019"));
    TClientDataSet& sauvegardes = MdBaseFactDev->CdsSauvegarde;

    auto* source = new DataSetModel(&sauvegardes, this);
    source->SetColumns(Colonnes, Titres);
    auto* modele = new ModeleSauvegardes(this);
    modele->setSourceModel(source);
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &sauvegardes, modele, this);
    DbgModePaiement->setAlternatingRowColors(true);
    DbgModePaiement->setWordWrap(false);
    // A folder or a file name too long for its column keeps its start and its end in view.
    DbgModePaiement->setTextElideMode(Qt::ElideMiddle);
    DbgModePaiement->DimensionnerColonnes({172, 260, 274, 131});

    Navigation = new TNavigation(&sauvegardes, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;

    ActSupprimer = new QAction(QStringLiteral("Supprimer"), this);
    ActSupprimer->setObjectName(QStringLiteral("ActSupprimer"));
    ActSupprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(ActSupprimer);
    BtnSupprimer = new QPushButton(this);
    BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
    BtnSupprimer->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BtnSupprimer->setToolTip(QStringLiteral("Supprimer"));
    BtnSupprimer->setFixedSize(30, 30);
    BtnSupprimer->setAutoDefault(false);
    LblSupprimer = new QLabel(QStringLiteral("Supprimer"), this);
    LblSupprimer->setObjectName(QStringLiteral("LblSupprimer"));

    BtnLancerResto = BoutonVerre(this, QStringLiteral("BtnLancerResto"), QStringLiteral("Restaurer"), RougeRepos, RougeSurvol,
        QStringLiteral("Restaurer la sauvegarde sélectionnée dans le tableau"));
    BtnRestoManuelle = BoutonVerre(this, QStringLiteral("BtnRestoManuelle"), QStringLiteral("Restauration manuelle"), GrisRepos, GrisSurvol,
        QStringLiteral("Restaurer un fichier"));
    BtnQuitter
        = BoutonVerre(this, QStringLiteral("BtnQuitter"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(Navigation);
    navigation->addSpacing(20);
    navigation->addWidget(BtnSupprimer);
    navigation->addWidget(LblSupprimer);
    navigation->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnLancerResto);
    actions->addWidget(BtnRestoManuelle);
    actions->addWidget(BtnQuitter);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgModePaiement);
    page->addLayout(navigation);
    page->addLayout(actions);
    TaillerFenetre(*this, {900, 460});

    connect(DbgModePaiement, &QTableView::clicked, this, &TFrmResto::ActualiserNavigation);
    connect(DbgModePaiement, &QTableView::doubleClicked, this, &TFrmResto::BtnLancerRestoClick);
    connect(ActSupprimer, &QAction::triggered, this, &TFrmResto::ActSupprimerExecute);
    connect(BtnSupprimer, &QPushButton::clicked, ActSupprimer, &QAction::trigger);
    connect(BtnLancerResto, &QPushButton::clicked, this, &TFrmResto::BtnLancerRestoClick);
    connect(BtnRestoManuelle, &QPushButton::clicked, this, &TFrmResto::BtnRestoManuelleClick);
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::close);

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmResto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ChargerSauvegardes();
}

void TFrmResto::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmResto::ChargerSauvegardes()
{
    TSQuery& liste = MdBaseFactDev->TblResto;
    TClientDataSet& sauvegardes = MdBaseFactDev->CdsSauvegarde;
    liste.Close();
    liste.Open();
    if (sauvegardes.Active())
        sauvegardes.EmptyDataSet();
    else
        sauvegardes.CreateDataSet();
    for (liste.First(); !liste.Eof(); liste.Next()) {
        sauvegardes.Append();
        for (const QString& champ : ChampsCopies)
            sauvegardes.FieldByName(champ).SetValue(liste.FieldByName(champ).Value());
        sauvegardes.Post();
    }
    sauvegardes.First();
    ActualiserNavigation();
}

void TFrmResto::ActualiserNavigation()
{
    const TClientDataSet& sauvegardes = MdBaseFactDev->CdsSauvegarde;
    const bool lignes = !sauvegardes.IsEmpty();
    for (QWidget* controle : std::initializer_list<QWidget*>{BtnLancerResto, BtnSupprimer, LblSupprimer})
        controle->setEnabled(lignes);
    ActSupprimer->setEnabled(lignes);

    Navigation->MajNavigation();
}

void TFrmResto::BtnLancerRestoClick()
{
    const TClientDataSet& sauvegardes = MdBaseFactDev->CdsSauvegarde;
    if (sauvegardes.IsEmpty())
        return;
    RestaurerSauvegarde(sauvegardes.FieldByName(QStringLiteral("ID")).AsInteger(), sauvegardes.FieldByName(QStringLiteral("CHEMIN")).AsString(),
        sauvegardes.FieldByName(QStringLiteral("NOM_FIC")).AsString());
    close();
}

void TFrmResto::BtnRestoManuelleClick()
{
    const QString fichier = SelectionnerFichierSauvegarde(this);
    if (fichier.isEmpty())
        return;
    const QFileInfo choisi(fichier);
    RestaurerSauvegarde(0, choisi.absolutePath() + QLatin1Char('/'), choisi.fileName());
    close();
}

void TFrmResto::ActSupprimerExecute()
{
    TClientDataSet& sauvegardes = MdBaseFactDev->CdsSauvegarde;
    if (sauvegardes.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Etes vous certain de vouloir supprimer cet enregistrement ?")))
        return;
    const QVariant id = sauvegardes.FieldByName(QStringLiteral("ID")).Value();
    const QString dossier = sauvegardes.FieldByName(QStringLiteral("CHEMIN")).AsString();
    const QString fichier = QDir(dossier).filePath(sauvegardes.FieldByName(QStringLiteral("NOM_FIC")).AsString());
    // The file goes only with its row: a row kept by a refusal still names a backup that exists.
    if (!SupprimerLigne(*MdBaseFactDev, id))
        return;
    if (!FichierNommeAilleurs(MdBaseFactDev->TblResto, fichier))
        SupprimerFichier(fichier);
    sauvegardes.Delete();
    DbgModePaiement->SuivreDataSet();
    ActualiserNavigation();
}
