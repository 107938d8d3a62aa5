#include "FSelExercice.h"

#include "DataSetModel.h"
#include "FSelection.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int ColonneCloture = 3;

// "Clôturé" is a check box, ticked for "T".
class ModeleExercices : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == ColonneCloture) {
            if (role == Qt::CheckStateRole)
                return int(QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == QStringLiteral("T") ? Qt::Checked : Qt::Unchecked);
            if (role == Qt::DisplayRole)
                return {};
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TFrmSelExercice::TFrmSelExercice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelExercice"));
    setWindowTitle(QStringLiteral("Sélection de l'exercice"));

    QrSelect = new TSQuery(this);
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    QrSelect->SetSQL(QStringLiteral("Select * From Exercices"));
    QrSelect->AddSQL(QStringLiteral("Order By DT_FIN_EX Desc"));
    QrSelect->AddField(QStringLiteral("ID"), ftInteger).SetDisplayLabel(QStringLiteral("Exercice"));
    QrSelect->AddField(QStringLiteral("DT_DEB_EX"), ftDateTime).SetDisplayLabel(QStringLiteral("Date de début"));
    QrSelect->AddField(QStringLiteral("DT_FIN_EX"), ftDateTime).SetDisplayLabel(QStringLiteral("Date de fin"));
    QrSelect->AddField(QStringLiteral("EX_CLOTURE"), ftString, 1).SetDisplayLabel(QStringLiteral("Clôturé"));
    QrSelect->AfterScroll = [this](TDataSet&) { Navigation->MajNavigation(); };

    auto* source = new DataSetModel(QrSelect, this);
    source->SetColumns({QStringLiteral("ID"), QStringLiteral("DT_DEB_EX"), QStringLiteral("DT_FIN_EX"), QStringLiteral("EX_CLOTURE")});
    auto* modele = new ModeleExercices(this);
    modele->setSourceModel(source);

    DbgExercice = new TGrille(QStringLiteral("DbgExercice"), QrSelect, modele, this);
    DbgExercice->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DbgExercice->installEventFilter(this);

    Navigation = new TNavigation(QrSelect, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;

    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    // Enter validates from the grid only.
    for (QPushButton* bouton : {BtnValider, BtnAnnuler}) {
        bouton->setAutoDefault(false);
        bouton->setMinimumSize(110, 32);
    }

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(Navigation);
    navigation->addStretch();
    navigation->addWidget(BtnValider);
    navigation->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(DbgExercice);
    colonne->addLayout(navigation);
    resize(560, 320);

    connect(DbgExercice, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });
    connect(DbgExercice, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelExercice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnValider, BtnAnnuler);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    QrSelect->Close();
    QrSelect->Open();
    DbgExercice->setFocus(Qt::OtherFocusReason);
}

bool TFrmSelExercice::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == DbgExercice && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}

bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture)
{
    const auto Fiche = std::make_unique<TFrmSelExercice>();
    if (Fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& q = *Fiche->QrSelect;
    IdExercice = q.FieldByName(QStringLiteral("ID")).AsInteger();
    DebutExercice = q.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
    FinExercice = q.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
    Cloture = q.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T");
    return true;
}
