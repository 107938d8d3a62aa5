#include "FAjoutModCP.h"

#include "FieldBinder.h"
#include "MCodePostaux.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFrmAjoutModCP::TFrmAjoutModCP(QWidget* parent)
    : TFrmSaisieReference(QStringLiteral("FrmAjoutModCP"), QStringLiteral("Code postal"), &MdCodePostaux->TblCodePostaux,
        {QStringLiteral("CODE_POSTAL"), QStringLiteral("VILLE")}, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    EchapAnnule = true;
    int ligne = 0;
    const auto entree = [this, &ligne](const char* nom, const char* libelle, const char* champ, int longueur, bool lecture) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nom));
        edit->setMaxLength(longueur);
        edit->setReadOnly(lecture);
        Binder->Bind(edit, QString::fromLatin1(champ));
        Entrees->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
        Entrees->addWidget(edit, ligne++, 1);
        return edit;
    };
    EdCodePostal = entree("EdCodePostal", "Code postal*", "CODE_POSTAL", 10, false);
    EdVille = entree("EdVille", "Commune *", "VILLE", 50, false);
    CbxPays = new QComboBox(this);
    CbxPays->setObjectName(QStringLiteral("CbxPays"));
    Entrees->addWidget(new QLabel(QStringLiteral("Pays"), this), ligne, 0);
    Entrees->addWidget(CbxPays, ligne++, 1);
    EdCodeInsee = entree("EdCodeInsee", "Code INSEE", "CODE_INSEE", 5, false);
    EdRegion = entree("EdRegion", "Région", "REGION", 50, true);
    EdDepartement = entree("EdDepartement", "Département", "DEPARTEMENT", 50, true);
    EdStatut = entree("EdStatut", "Statut", "STATUT", 30, true);
    EdCanton = entree("EdCanton", "Code Canton", "CODE_CANTON", 6, true);
    EdLatitude = entree("EdLatitude", "Latitude", "LATITUDE", 20, true);
    EdLongitude = entree("EdLongitude", "Longitude", "LONGITUDE", 20, true);

    TSQuery& pays = MdCodePostaux->QrPays;
    pays.Close();
    pays.Open();
    for (pays.First(); !pays.Eof(); pays.Next()) {
        const QString code = pays.FieldByName(QStringLiteral("CODE_ISO")).AsString();
        CbxPays->addItem(code + QStringLiteral(" - ") + pays.FieldByName(QStringLiteral("LIB_PAYS")).AsString(), code);
    }
    Binder->Bind(CbxPays, QStringLiteral("PAYS"), TComboValue::ItemData);
    FrmAjoutModCP = this;
}

void TFrmAjoutModCP::Inscrire(TFicheClientVue* Vue)
{
    MdCodePostaux->Saisie = Vue;
}

void TFrmAjoutModCP::showEvent(QShowEvent* event)
{
    TFrmSaisieReference::showEvent(event);
    Binder->Refresh();
    // Postcode and town are the key: a modified row keeps its postcode, its town stays editable.
    EdCodePostal->setEnabled(Table->State() == dsInsert);
    (Table->State() == dsInsert ? EdCodePostal : EdVille)->setFocus(Qt::OtherFocusReason);
}
