#include "FListeSelection.h"

#include "DataSetModel.h"
#include "FSelection.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmListeSelection::TFrmListeSelection(const QString& Nom, const QString& Titre, const QString& Sql, const std::vector<TColonneListe>& Colonnes,
    QWidget* parent, QIdentityProxyModel* Affichage)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);

    QrSelect = new TSQuery(this);
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    QrSelect->SetSQL(Sql);
    QStringList noms;
    for (const TColonneListe& c : Colonnes) {
        TField& champ = QrSelect->AddField(c.Champ, c.Type, c.Taille, c.Genre);
        champ.SetDisplayLabel(c.Titre);
        champ.Drapeau = c.Drapeau;
        noms << c.Champ;
    }
    QrSelect->AfterScroll = [this](TDataSet&) { Navigation->MajNavigation(); };
    auto* source = new DataSetModel(QrSelect, this);
    source->SetColumns(noms);
    QAbstractItemModel* modele = source;
    if (Affichage != nullptr) {
        Affichage->setParent(this);
        Affichage->setSourceModel(source);
        modele = Affichage;
    }

    DbgExercice = new TGrille(QStringLiteral("DbgExercice"), QrSelect, modele, this);
    DbgExercice->setAlternatingRowColors(true);
    DbgExercice->horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < int(Colonnes.size()); ++i)
        DbgExercice->setColumnWidth(i, Colonnes[i].Largeur);
    DbgExercice->installEventFilter(this);

    Navigation = new TNavigation(QrSelect, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->setToolTip(QStringLiteral("Valider votre sélection"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    for (QPushButton* b : {BtnValider, BtnAnnuler}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    Disposition = new QVBoxLayout(this);
    Disposition->addWidget(DbgExercice);
    Disposition->addLayout(bas);

    connect(DbgExercice, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });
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
    Navigation->MajNavigation();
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
