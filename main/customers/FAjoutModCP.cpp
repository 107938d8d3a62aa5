/*
 * Builds the postcode entry on the current row of the shared MdCodePostaux module, which must
 * exist and already be in insert or edit state. The constructor lays out the controls and fills
 * the country list; showEvent then loads the row's values and chooses what can be edited.
 */
#include "FAjoutModCP.h"

#include "FieldBinder.h"
#include "MCodePostaux.h"

#include <QComboBox>
#include <QLineEdit>

// The mode is taken from the state of the table: 1 for a row in insert, 0 for any other state.
TFrmAjoutModCP::TFrmAjoutModCP(QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModCP"), QStringLiteral("Code postal"), MdCodePostaux,
        {QStringLiteral("CODE_POSTAL"), QStringLiteral("VILLE")}, MdCodePostaux->TblCodePostaux.State() == dsInsert ? 1 : 0, parent)
{
    // The dialog destroys itself on closing, so it has to be created with new and not used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto entree = [this](const char* nom, const char* libelle, const char* champ, int longueur, bool lecture) {
        auto* edit = static_cast<QLineEdit*>(
            Entree(new QLineEdit(this), QString::fromLatin1(nom), QString::fromUtf8(libelle), QString::fromLatin1(champ), longueur));
        // The fields from region to longitude are shown for information; only postcode, town,
        // country and INSEE code can be entered.
        edit->setReadOnly(lecture);
        return edit;
    };
    EdCodePostal = entree("EdCodePostal", "Code postal*", "CODE_POSTAL", 10, false);
    EdVille = entree("EdVille", "Commune *", "VILLE", 50, false);
    CbxPays = new QComboBox(this);
    CbxPays->setObjectName(QStringLiteral("CbxPays"));
    Ligne(QStringLiteral("Pays"), CbxPays);
    EdCodeInsee = entree("EdCodeInsee", "Code INSEE", "CODE_INSEE", 5, false);
    EdRegion = entree("EdRegion", "Région", "REGION", 50, true);
    EdDepartement = entree("EdDepartement", "Département", "DEPARTEMENT", 50, true);
    EdStatut = entree("EdStatut", "Statut", "STATUT", 30, true);
    EdCanton = entree("EdCanton", "Code Canton", "CODE_CANTON", 6, true);
    EdLatitude = entree("EdLatitude", "Latitude", "LATITUDE", 20, true);
    EdLongitude = entree("EdLongitude", "Longitude", "LONGITUDE", 20, true);

    TSQuery& pays = MdCodePostaux->QrPays;
    // Closing first makes the query run again, so the list shows the countries as they now stand.
    pays.Close();
    pays.Open();
    for (pays.First(); !pays.Eof(); pays.Next()) {
        const QString code = pays.FieldByName(QStringLiteral("CODE_ISO")).AsString();
        CbxPays->addItem(code + QStringLiteral(" - ") + pays.FieldByName(QStringLiteral("LIB_PAYS")).AsString(), code);
    }
    // Binding by item data stores the bare code: the entry "FR - France" puts "FR" in PAYS. The
    // list is filled first so that the stored code can find its item.
    Binder->Bind(CbxPays, QStringLiteral("PAYS"), TComboValue::ItemData);
    FrmAjoutModCP = this;
}

void TFrmAjoutModCP::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    Binder->Refresh();
    // Postcode and town are the key: a modified row keeps its postcode, its town stays editable.
    EdCodePostal->setEnabled(Creation == 1);
    (Creation == 1 ? EdCodePostal : EdVille)->setFocus(Qt::OtherFocusReason);
}
