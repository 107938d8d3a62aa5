#pragma once
// "Exportation des contacts clients": the choice of a format and the export of the contacts into
// the folder "Contacts" of the data folder. Once made, the window lives on hidden and shows the
// format chosen last at its next opening.

#include <QDialog>

class QButtonGroup;
class QPushButton;
class TMdExportContact;

class TFrmExportContact : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExportContact(QWidget* parent = nullptr);
    ~TFrmExportContact() override;

    TMdExportContact* const Module;
    // The five formats, in the order of TFormatContacts.
    QButtonGroup* RgFormat;
    QPushButton *BtnExporter, *BtnAnnuler;

    void BtnExporterClick();
};

inline TFrmExportContact* FrmExportContact = nullptr;
