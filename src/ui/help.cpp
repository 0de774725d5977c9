#include "ui/help.h"

#include <string>
#include <vector>

#include "core/core_state.h"
#include "platform/platform.h"
#include "ui/full_screen_page.h"

namespace {

using platform::sjis;

// The last column a right-aligned line of a page ends in.
constexpr int rightEdge = 78;

const char* const keyPrompt = "  何かキーを押してください ";

std::string rightAligned(const std::string& left, const std::string& right) {
    const std::size_t used = left.size() + right.size();
    return left + std::string(used < rightEdge ? rightEdge - used : 1, ' ') + right;
}

// Rows from row 1; an empty text is an empty row. The last row is the key prompt.
std::vector<std::string> commandPage() {
    return {"",
            "                                                                        1/3",
            sjis("    【コマンド一覧】"),
            "",
            sjis("    ○電鍵からモ－ルス符号で打ち込むコマンド     "),
            sjis("    　ＡＲ(・－・－・)    　　送信→受信切り替え  "),
            sjis("    　ＫＮ(－・－－・)    　　送信→受信切り替え  "),
            sjis("    　＿Ｋ(　－・－)　　　　　送信→受信切り替え  "),
            sjis("    　＿Ｅ＿Ｅ(　・　・)　　　送信→受信切り替え(ＱＳＯの最後) "),
            sjis("    　ＱＲＳ　　　　　　　　　送信速度遅くする    "),
            sjis("    　７３　　　　　　　　　　交信終了            "),
            sjis("    　８８　　　　　　　　　　交信終了            "),
            sjis("    　ＨＨ(・・・・・・・・)　訂正（送信内容のキャンセル）  "),
            sjis("      ホレ(－・・－－－)　　　和文開始            "),
            sjis("    　ラタ(・・・－・)　　　　和文終了            "),
            sjis("    　ＣＬ　　　　　　　　　　閉局                "),
            "",
            sjis("    ○キ－ボ－ドから入力するコマンド"),
            sjis("      [← 4 ]キ－　　 　　　　受信機のダイヤルを左に回す"),
            sjis("    　[6 → ]                 受信機のダイヤルを右に回す"),
            sjis("    　[0]キ－(テンキーのゼロ) 縦振り電鍵のかわり"),
            sjis("    　[↑]キ－                 送信の分析と、最後の交信の内容"),
            "",
            sjis(keyPrompt)};
}

std::vector<std::string> howToPlayPage() {
    return {"",
            sjis("  ******************* このゲームの遊び方　**********************　      2/3 "),
            "",
            sjis("  これはコンピューター相手に電信でＱＳＯをするシミュレーションゲームです。"),
            sjis("  [<-4][6->] キ－でバンド内をスイ－プして、誰かのＣＱを探してください。     "),
            sjis("  相手のＣＱが終わったら電鍵（あるいはキ－ボ－ドの↓キ－）を操作して      "),
            sjis("  呼んでみてください。自動的に送信モ－ドになります。                      "),
            sjis("  あなたの送信した内容はコンピュ－タが判断して画面上に表示されます。"),
            sjis("  呼んできた相手のコ－ルサインを登録したあなたのコ－ルサインで呼べば      "),
            sjis("  あなたを呼び返してきます。どちらかが間違っているとＱＲＺが返ってきます。"),
            sjis("  ＣＱには応答せずに [<-4][6->] キ－でＱＳＹして別のＣＱを探す事もできます。"),
            sjis("  送信文の訂正はＨＨ（８単点）です、最後の単語が削除されます。"),
            sjis("  ＡＲ(・－・－・)、ＫＮ(－・－－・)、Ｋ（－・－）を送ると、自動的に受信"),
            sjis("　に移ります。ＱＳＯの最後ではＥ　Ｅ（・　・　）でも終わります。        "),
            sjis("  相手の送信速度は[f.1]と[f.2]キ－で変更できます。あるいは交信中にＰＳＥ"),
            sjis("　ＱＲＳと打っても次回の送信から遅くしてくれます。  "),
            sjis("  あなたの送信速度は自由に変えてください。コンピュ－タが自動追従します。"),
            sjis("  コンピューターが変わって初めて送信する時は、うまく解読しない事があります。"),
            sjis("  初めゆっくりと送信して、徐々に速度を上げて行ってください。"),
            sjis("  現在の送受信の速度のデ－タは次回以降自動的に前回の値にセットされます。"),
            "",
            sjis(keyPrompt)};
}

std::vector<std::string> moreToPlayPage() {
    return {"",
            sjis("  ******************* このゲームの遊び方　**********************　      3/3"),
            "",
            sjis("  こちらから７３（８８）を送ると、相手からも７３が送られて交信が終了し、"),
            sjis("　スピ－カ－からノイズが聞こえてきます。"),
            sjis("  交信が終わったら [<-4][6->] キーでスイープして別のＣＱを捜してください"),
            sjis("  国内用のコンデックスデ－タを入れてありませんので、日中の３．５ＭＨｚ"),
            sjis("　などいくらダイヤルを回してもノイズしか聞こえないこともあります"),
            sjis("  誰も出ていない周波数でこちらからＣＱを出すこともできます。"),
            sjis("  こちらからＣＱを出したときは、交信はレ－ポ－ト交換だけで終了します。"),
            sjis("　１つのＱＳＯが終わると次々とショ－トコ－ルで呼んで来ますので、どれだけ"),
            sjis("　さばけるか試してみてください。    "),
            sjis("  もう呼んで欲しくないときはＣＬを打つと呼んで来なくなります。 "),
            sjis("  和文の交信ではホレ（－・・－－－）とラタ（・・・－・）で囲まれた間を和文"),
            sjis("  と認識して、画面上に表示します。和文の訂正もＨＨ（８単点）です。     "),
            sjis("  ＣＱに応答しないでいると別の局が呼んで来て２局間でＱＳＯを始めますので"),
            sjis("　受信練習にどうぞ。 "),
            "",
            rightAligned(sjis("  それでは、よいＤＸを！ たくさんの国と交信してください。"),
                         "VELK developers"),
            "",
            rightAligned("", sjis("2026年12月")),
            "",
            sjis(keyPrompt)};
}

}  // namespace

void showHelp(CoreState& s) {
    openFullScreenPage(s);
    for (const auto& page : {commandPage(), howToPlayPage(), moreToPlayPage()}) {
        platform::setTextViewport(1, 30);
        platform::clearScreen(2);
        for (std::size_t row = 0; row < page.size(); ++row)
            platform::printText(page[row], row + 1 < page.size());
        waitForAnyKey();
    }
    closeFullScreenPage(s);
}
