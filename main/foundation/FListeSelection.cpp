#include "FListeSelection.h"

#include "DataSetModel.h"
#include "FSelection.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmListeSelection::TFrmListeSelection(const QString& Nom, const QString& Titre, const QString& Sql, const std::vector<TColonneListe>& Colonnes, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);

    QrSelect = new TSQuery(this);
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    QrSelect->SetSQL(Sql);
    QStringList noms;
    for (const TColonneListe& c : Colonnes) {
        QrSelect->AddField(c.Champ, ftString).SetDisplayLabel(c.Titre);
        noms << c.Champ;
    }
    QrSelect->AfterScroll = [this](TDataSet&) { navigation_->MajNavigation(); };
    auto* modele = new DataSetModel(QrSelect, this);
    modele->SetColumns(noms);

    DbgExercice = new TGrille(QStringLiteral("DbgExercice"), QrSelect, modele, this);
    DbgExercice->setAlternatingRowColors(true);
    DbgExercice->horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < int(Colonnes.size()); ++i)
        DbgExercice->setColumnWidth(i, Colonnes[i].Largeur);
    DbgExercice->installEventFilter(this);

    navigation_ = new TNavigation(QrSelect, this);
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->setToolTip(QStringLiteral("Valider votre sélection"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    for (QPushButton* b : {BtnValider, BtnAnnuler}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(navigation_);
    navigation->addStretch();
    navigation->addWidget(BtnValider);
    navigation->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(DbgExercice);
    colonne->addLayout(navigation);

    connect(DbgExercice, &QTableView::clicked, this, [this] { navigation_->MajNavigation(); });
    connect(DbgExercice, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmListeSelection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnValider, BtnAnnuler);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    QrSelect->Close();
    QrSelect->Open();
    navigation_->MajNavigation();
    DbgExercice->setFocus(Qt::OtherFocusReason);
}

bool TFrmListeSelection::eventFilter(QObject* Objet, QEvent* Event)
{
    if (Objet == DbgExercice && Event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(Event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            BtnValider->click();
            return true;
        }
    }
    return QDialog::eventFilter(Objet, Event);
}
