#pragma once
// The window that shows the text log of a long operation once it is over; both programs show
// their logs in it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFrmMemoImport : public QDialog {
    Q_OBJECT
public:
    TFrmMemoImport(QWidget* Owner, const QString& CheminFic, const QString& CaptionFenetre);
    ~TFrmMemoImport() override;
    QString CheminFic;
    QString CaptionFenetre;
    QPlainTextEdit* AdvMemo;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmMemoImport* FrmMemoImport = nullptr;
