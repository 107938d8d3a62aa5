#include "FAjoutModCatJur.h"

#include "FCatJur.h"
#include "FieldBinder.h"
#include "MCatJur.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TFrmAjoutModCatJur::TFrmAjoutModCatJur(QWidget* AOwner, int Creation)
    : TFrmSaisieReference(
        QStringLiteral("FrmAjoutModCatJur"), QStringLiteral("Catégorie Juridique"), &MdCatJur->TblCatJur, {QStringLiteral("CODE_CIV")}, AOwner)
    , creation_(Creation)
{
    EdCode = new QLineEdit(this);
    EdCode->setObjectName(QStringLiteral("EdCode"));
    EdCode->setMaxLength(5);
    EdLibelle = new QLineEdit(this);
    EdLibelle->setObjectName(QStringLiteral("EdLibelle"));
    EdLibelle->setMaxLength(50);
    Binder->Bind(EdCode, QStringLiteral("CODE_CIV"));
    Binder->Bind(EdLibelle, QStringLiteral("LIB_CIV"));

    auto* groupe = new QGroupBox(QStringLiteral("Soumise à l'indemnité forfaitaire en cas de retard de  paiement"), this);
    groupe->setObjectName(QStringLiteral("RgIndemnite"));
    groupe->setToolTip(
        QStringLiteral("Sont soumis à l'indemnité forfaitaire tous les catégories juridique des professionnels. Les particuliers (Personne "
                       "Physique) ne sont pas soumises."));
    RbOui = new QRadioButton(QStringLiteral("Oui"), groupe);
    RbOui->setObjectName(QStringLiteral("RbOui"));
    RbNon = new QRadioButton(QStringLiteral("Non"), groupe);
    RbNon->setObjectName(QStringLiteral("RbNon"));
    auto* radios = new QHBoxLayout(groupe);
    radios->addWidget(RbOui);
    radios->addWidget(RbNon);
    connect(RbOui, &QRadioButton::clicked, this, [this] { ChoisirIndemnite(0); });
    connect(RbNon, &QRadioButton::clicked, this, [this] { ChoisirIndemnite(1); });

    Entrees->addWidget(new QLabel(QStringLiteral("Code *"), this), 0, 0);
    Entrees->addWidget(EdCode, 0, 1);
    Entrees->addWidget(new QLabel(QStringLiteral("Libellé *"), this), 1, 0);
    Entrees->addWidget(EdLibelle, 1, 1);
    Entrees->addWidget(groupe, 2, 0, 1, 2);
}

void TFrmAjoutModCatJur::Inscrire(TFicheClientVue* Vue)
{
    MdCatJur->Saisie = Vue;
}

void TFrmAjoutModCatJur::showEvent(QShowEvent* event)
{
    TFrmSaisieReference::showEvent(event);
    TSQuery& table = MdCatJur->TblCatJur;
    if (!FrmCatJur) {
        // From a card: the dialog makes its own new row.
        table.Close();
        table.Open();
        table.First();
        table.Append();
    }
    const int civPro = table.FieldByName(QStringLiteral("CIV_PRO")).AsInteger();
    (civPro == 1 ? RbNon : RbOui)->setChecked(true);
    Binder->Refresh();
    EdCode->setEnabled(creation_ == 1);
    (creation_ == 1 ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModCatJur::ChoisirIndemnite(int CivPro)
{
    TSQuery& table = MdCatJur->TblCatJur;
    table.Edit();
    table.FieldByName(QStringLiteral("CIV_PRO")).SetAsInteger(CivPro);
}
