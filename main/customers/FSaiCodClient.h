#pragma once
// The code of a new customer typed by the user, when the settings ask for manual codes.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TSQuery;

class TFrmSaiCodClient : public QDialog {
    Q_OBJECT
public:
    TFrmSaiCodClient(const QString& Prefixe, int Longueur, QWidget* parent = nullptr);

    QLineEdit* EdCodeCli;
    QPushButton* BtnValider;
    TSQuery* QrRechCode;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void BtnValiderClick();
};
