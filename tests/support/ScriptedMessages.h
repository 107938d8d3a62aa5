#pragma once
// A message seam for tests: records every message the code under test shows and answers from a
// queue, so no test waits on a box. Installed for its lifetime; the previous handler comes back.

#include "Messages.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class ScriptedMessages : public MessageHandler {
public:
    enum class Kind { Info, Erreur, InfoAsk, InfoAsk3Btn, ConfValidationTVA, ShowMessage };

    struct Call {
        Kind kind;
        QStringList texts; // the routine's text arguments, in order (Ligne1, Ligne2, Btn1, Btn2)
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers, each queue taken in the order of its calls: the yes/no questions and the VAT
    // confirmation, the three-button questions, the information and error boxes.
    void answer(bool value) { questions_.push_back(value); }
    void answer3Btn(int value) { ints_.push_back(value); }
    void answerInfo(bool value) { infos_.push_back(value); }
    // Answers once a queue is empty: information and error give true (OK); questions default to
    // false ("Non") and the three-button question to 2 ("Abandonner").
    void setDefaultQuestion(bool value) { defaultQuestion_ = value; }
    void setDefault3Btn(int value) { default3Btn_ = value; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Kind kind) const;
    // The first text of each call of that kind (the message, or the question's first line).
    QStringList textsOf(Kind kind) const;
    void clear() { calls_.clear(); }
    // Run at each box as it is shown, to look at the windows standing behind it.
    std::function<void(const Call&)> onCall;

    bool MessageDlgInfo(const QString& Messages) override;
    bool MessageDlgErreur(const QString& Messages) override;
    bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) override;
    int MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) override;
    bool MessageConfValidationTVA() override;
    void ShowMessage(const QString& text) override;

private:
    void record(Call call);
    static bool next(std::deque<bool>& queue, bool fallback);

    MessageHandler* previous_;
    std::vector<Call> calls_;
    std::deque<bool> questions_;
    std::deque<bool> infos_;
    std::deque<int> ints_;
    bool defaultQuestion_ = false;
    int default3Btn_ = 2;
};
