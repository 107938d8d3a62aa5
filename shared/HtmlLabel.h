#pragma once
// The HTML label of the message texts: bold, line breaks, aligned paragraphs and FONT tags whose
// size is in points, as the texts of both programs are written.

#include <QLabel>
#include <QString>

// Rewrites the FONT tags for Qt's rich text, which reads their size as a 1-7 scale.
QString HtmlPourQt(const QString& html);

class HtmlLabel : public QLabel {
    Q_OBJECT
public:
    explicit HtmlLabel(QWidget* parent = nullptr);

    void SetHtml(const QString& html);
    const QString& Html() const { return html_; }

private:
    QString html_;
};
