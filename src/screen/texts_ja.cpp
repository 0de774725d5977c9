// The Japanese texts: the game's own, and its default.
#include "screen/texts.h"

// Pairs each Text id with its Japanese wording, in the one order that the check below accepts, so
// a new id needs its row at the matching place. Each {} is filled by position: in recordBadItem
// the first is the record's name and the second the item's number, and a rewording has to keep
// that sequence. Spaces are part of the layout. The messages from diskFull to diskOtherError all
// fill 38 columns, counting a full-width character as two: diskFailed has 9 such characters and 20
// spaces. One written over another in the same place therefore covers it completely.
constexpr TextTable japaneseTexts = {{
    {Text::windowTitle, "VELK - 日本語"},
    {Text::languageFromCommandLine, "(--language ja)"},
    {Text::languageFromSettings, "(keyer.conf の language ja)"},
    {Text::languageFromLocale, "(ロケール {} による / English: --language en)"},
    {Text::languageWithoutLocale, "(ロケールの指定なし / English: --language en)"},
    {Text::startTitle, "VELK for ＩＢＭ－ＰＣ series Ver."},
    {Text::todayIs, "今日は {} 年 {} 月 {} 日　 現在の時刻は  {} 時{}分です。"},
    {Text::useClockDate, "現在の月日時間で設定しますか (Y/N)   "},
    {Text::askYear, "            今日の年号（西暦）を入力してください "},
    {Text::askMonth, "            今日の月（１－１２）を入力してください "},
    {Text::askDay, "            今日の日（１－３１）を入力してください "},
    {Text::askHour, "            今の時刻（０－２３：ＪＳＴ）を入力してください "},
    {Text::loadingData, "***** データ読み込み中　　しばらくお待ちください ***** "},
    {Text::readingCountryList, "      カントリーリストデータ読み込み                   "},
    {Text::readingPropagation, "      コンディションデ－タ読み込み                     "},
    {Text::readingRecord, "      交信記録デ－タ読み込み  ({})                      "},
    {Text::readingWabunTexts, "      交信デ－タ読み込み                            "},
    {Text::propagationError, " **** コンデックスデ－タに誤りがあります ****"},
    {Text::mainTitle, " Ｖ    Ｅ　　Ｌ　　Ｋ　  Ver."},
    {Text::speedLabel, "受信速度     文字/分"},
    {Text::speedField, "受信速度 ### 文字/分  "},
    {Text::dateField, " ####年 ##月 ##日 "},
    {Text::clockField, " ##時 ##分 (JST)"},
    {Text::keysSpeed, "   早く   遅く "},
    {Text::keysRestWabun, "   送信  　和文　 Band    DXCCz    CQz    ITUz    ﾒﾆｭｰ   説明"},
    {Text::keysRestEnglish, "   送信　  欧文　 Band    DXCCz    CQz    ITUz    ﾒﾆｭｰ   説明"},
    {Text::keysRestEnglishDimmed, "   送信  　欧文　 Band    DXCCz    CQz    ITUz    ﾒﾆｭｰ   説明"},
    {Text::inQsoWith, "{} と交信中 "},
    {Text::contactCounted, "{} を記録しました: {} MHz, {}"},
    {Text::keysHeldWhileSending, " (F3-F10 と ↑ は局の送信後に)"},
    {Text::keysHeldInContact, " (キーは交信が終わってから)"},
    {Text::upKeyHeldInContact, " (↑ は交信が終わってから)"},
    {Text::stormQuestion, "　　嵐は過ぎ去りましたか (Y/N)  "},
    {Text::readOutBand, "{} MHz バンド"},
    {Text::readOutDial, "{} MHz"},
    {Text::readOutStatus, "{} MHz バンド、{} MHz、日本時間 {} 時 {} 分。"},
    {Text::readOutCounts, "交信済み: {} エンティティ、CQ ゾーン {}、ITU ゾーン {}。"},
    {Text::readOutLastOver, "最後のオーバー: {}"},
    {Text::readOutNoOver, "解読したオーバーはまだありません。"},
    {Text::readOutSpeed, "相手局の速度 毎分 {} 字"},
    {Text::readOutEnglish, "英文の交信"},
    {Text::readOutWabun, "和文の交信"},
    {Text::fistTitle, "  送信の分析（最後のオーバー）"},
    {Text::fistSentTitle, "  交信の内容（最後の交信：局の送信と、あなたの送信の解読）"},
    {Text::fistHeadings, "  項目            あなた          標準"},
    {Text::fistSpeed, "  速度"},
    {Text::fistRatio, "  長短比"},
    {Text::fistWeight, "  ウェイト"},
    {Text::fistLetterGap, "  字間"},
    {Text::fistWordGap, "  語間"},
    {Text::fistSpread, "  ばらつき"},
    {Text::fistDots, "短点"},
    {Text::fistDashes, "長点"},
    {Text::fistElementGaps, "符号間"},
    {Text::fistLetterGaps, "字間"},
    {Text::fistWordGaps, "語間"},
    {Text::fistCpm, "文字/分"},
    {Text::fistDotLengths, "短点"},
    {Text::fistRead, "  読めた文字 {}   読めなかった符号 {}"},
    {Text::fistDecoded, "  解読: "},
    {Text::fistPressTitle, "押した長さ (ms)"},
    {Text::fistGapTitle, "間の長さ (ms)"},
    {Text::fistLegend, "  黄の線: 短点と長点、符号間と字間の境   赤の線: 字間と語間の境"},
    {Text::fistNoOver, "  まだ送信していません。電鍵で送信すると、その送信を分析します。"},
    {Text::fistNoContact, "  まだ交信していません。"},
    {Text::fistOperator, "あなた"},
    {Text::fistStation, "局"},
    {Text::fistNextPrompt, "  何かキーを押してください（次のページ）"},
    {Text::fistLastPrompt, "  何かキーを押してください（メイン画面に戻ります）"},
    {Text::fistStandard, "標準的"},
    {Text::fistLongDashes, "長点が長い"},
    {Text::fistShortDashes, "長点が短い"},
    {Text::fistHeavy, "重い"},
    {Text::fistLight, "軽い"},
    {Text::fistTightLetters, "字間が詰まっている"},
    {Text::fistWideLetters, "字間が広い"},
    {Text::fistTightWords, "語間が狭い"},
    {Text::fistWideWords, "語間が広い"},
    {Text::fistEven, "そろっている"},
    {Text::fistUneven, "ややばらつく"},
    {Text::fistVeryUneven, "ばらつきが大きい"},
    {Text::callSignQuestion, "  あなたのコールサインを入力してください "},
    {Text::noCallSign, "コールサインがありません"},
    {Text::callBadCharacter, "コールサイン {} には英字・数字・/ 以外の文字があります"},
    {Text::callLength, "コールサインは４文字から８文字です"},
    {Text::callIsTemplate, "コールサイン {} は temp.qso の名前なので使えません"},
    {Text::callNeedsLetterAndDigit, "コールサイン {} には英字と数字が要ります"},
    {Text::driveNotLetter, "記録のドライブ {} は英字１文字ではありません"},
    {Text::dxccTitle, "*****ＤＸＣＣ交信結果***( 0:未交信 )******** OP:{} *******"},
    {Text::dxccHeads, "  No. Prefix Country                   MHz 3.5   7  14  21  28  難易度"},
    {Text::cqTitle, "*****ＣＱゾーン交信結果***( 0:未交信 )*************"},
    {Text::ituTitle, "*****ＩＴＵゾーン交信結果***( 0:未交信 )***************"},
    {Text::nextPagePrompt, " 何かキーを押してください，次を表示します （Ｅ：終了） "},
    {Text::lastPagePrompt, " 何かキーを押してください，終了します "},
    {Text::menuTitle, "             *********** VELK  Ver.{}  メ ニ ュ ー  ***************　"},
    {Text::menuQuit, "                    〔１〕　終了"},
    {Text::menuSave, "              　　　〔２〕　交信データの保存"},
    {Text::menuOperator, "                    〔３〕  オペレーターの交代"},
    {Text::menuStartCall, "                    〔４〕　初期条件の設定"},
    {Text::menuMerge, "                    〔５〕　交信データの合成"},
    {Text::menuTimers, "                    〔６〕　タイマー手動設定"},
    {Text::menuSpeedTimer, "                    〔７〕　速度表示タイマー自動設定"},
    {Text::menuBack, "                    〔０〕　交信にもどる（Esc）"},
    {Text::menuChoose, "                     番号を選んでキーを押してください "},
    {Text::quitQuestion, "終了しますか　(Y/N)  "},
    {Text::noCallYet, "コールサインがまだ決まっていません"},
    {Text::recordNotSaved, "交信記録は保存できません"},
    {Text::driveAMissing, "ドライブＡのフォルダ {} がありません"},
    {Text::nothingChanged, "何も変更しません"},
    {Text::recordUpdated, "{} の交信デ－タを更新しました"},
    {Text::saveToDriveA, "{} の交信データをフロッピーにも保存しますか (Y/N)  "},
    {Text::readyDriveA, "ドライブＡにフロッピーディスクをセットし、何かキーを押してください "},
    {Text::saveBeforeChange, " の交信データを保存しますか (Y/N)  "},
    {Text::newCallQuestion, "新しいコールサインを入力してください "},
    {Text::confirmQuestion, "よろしいですか  (Y/N) "},
    {Text::startCallHead, "******* 初期条件設定*******"},
    {Text::startCallQuestion, "立ち上げる時のコールサインを入力してください "},
    {Text::mergeWhat, "現在のＤＸＣＣデータにフロッピーにある交信データを追加します。"},
    {Text::mergeLarger, "カントリー別の交信局数は多い方の値が採用されます "},
    {Text::mergeReady, "追加ファイルのあるフロッピーをドライブＡにセットしてください"},
    {Text::mergeKey, "準備良ければ何かキーを押してください "},
    {Text::valueNow, "現在の値は {} です。"},
    {Text::newValue, "新しい基準値を入力して下さい "},
    {Text::timersHead, "各種基準タイマーの値を設定します。　　　"},
    {Text::charGapHead, "文字間の基準値を設定します。既定値は 2 です。"},
    {Text::wordGapHead, "語間の基準値を設定します。既定値は {} です。"},
    {Text::dotTicksHead1, "キー入力用の基準タイマーを設定します。ＣＰＵにより値が変わります"},
    {Text::dotTicksHead2, "通常は自動追従します。高速のＣＰＵで、短点がＴになるような時は"},
    {Text::dotTicksHead3, "より大きな値にしてください。"},
    {Text::speedTimerHead1, "コンピューター側の送信速度を計算するタイマーの値を設定します。"},
    {Text::speedTimerHead2, "速度表示がおかしな時は設定し直してください。"},
    {Text::speedTimerQuestion, "設定し直しますか　？ (Y/N)  "},
    {Text::pressKeyToGoOn, "よろしければリターンキーを押して下さい"},
    {Text::diskFull, "ディスクに書き込むスペースがありません"},
    {Text::deviceNotReady, "デバイスが準備されていません          "},
    {Text::diskWriteProtected, "ディスクが書き込み禁止です            "},
    {Text::diskNotReady, "ディスクが準備されていません          "},
    {Text::diskFailed, "ディスクが異常です                    "},
    {Text::pathNotFound, "パス名が見つかりません                "},
    {Text::diskOtherError, "異常が発生しました、原因を調べて下さい"},
    {Text::recordFromTemplate, "交信記録は temp.qso から読みます"},
    {Text::noRecordAtAll, "交信記録 {} も temp.qso もありません"},
    {Text::countsFromZero, "回数は 0 から始めます"},
    {Text::recordEndsEarly, "交信記録 {} の {} 番目から先がありません"},
    {Text::recordBadItem, "交信記録 {} の {} 番目の値が正しくありません"},
    {Text::recordKeepsRead, "読めた値だけを使います（無い回数は 0）"},
    {Text::recordCopiedAside, "元のファイルは保存の前に {}.bak へ写します"},
    {Text::logNotWritten, "練習ログ {} に書き込めません ({})  "},
    {Text::logNotAdif, "練習ログ {} は ADIF ではないので記録しません  "},
    {Text::fistLogNotWritten, "送信記録 {} に書き込めません ({})  "},
    {Text::recordNotSavedNow, "交信記録 {} を今は保存できません ({})、後でまた試します  "},
    {Text::recordUnreadable, "交信記録 {} を読めません ({})"},
    {Text::startFromZeroKeepingIt, "ファイルを別名で残し、回数を 0 から始めますか (Y/N)"},
    {Text::recordMovedAside, "元のファイルは {} として残しました"},
    {Text::whyTooLarge, "ゲームで扱うには大きすぎます"},
    {Text::whyNotANumber, "数値でない値があります"},
    {Text::whyNotFound, "ファイルがありません"},
    {Text::whyNotItsKind, "種類の違うファイルです"},
    {Text::whyDiskFull, "ディスクに空きがありません"},
    {Text::whyEndsEarly, "途中で終わっています"},
    {Text::whyBadName, "その名前は使えません"},
    {Text::whyDeviceNotReady, "デバイスが準備されていません"},
    {Text::whyNotPermitted, "アクセスが許されていません"},
    {Text::whyDiskNotReady, "ディスクが準備されていません"},
    {Text::whyDiskFailed, "ディスクが異常です"},
    {Text::whyNotRegular, "通常のファイルではありません"},
    {Text::whyPathNotFound, "フォルダがありません"},
    {Text::whyOther, "システムが受け付けません"},
    {Text::helpCommands,
     "\n"
     "                                                                        1/3\n"
     "    【コマンド一覧】\n"
     "\n"
     "    ○電鍵からモ－ルス符号で打ち込むコマンド     \n"
     "    　ＡＲ(・－・－・)    　　送信→受信切り替え  \n"
     "    　ＫＮ(－・－－・)    　　送信→受信切り替え  \n"
     "    　＿Ｋ(　－・－)　　　　　送信→受信切り替え  \n"
     "    　＿Ｅ＿Ｅ(　・　・)　　　送信→受信切り替え(ＱＳＯの最後) \n"
     "    　ＱＲＳ　　　　　　　　　送信速度遅くする    \n"
     "    　７３　　　　　　　　　　交信終了            \n"
     "    　８８　　　　　　　　　　交信終了            \n"
     "    　ＨＨ(・・・・・・・・)　訂正（送信内容のキャンセル）  \n"
     "      ホレ(－・・－－－)　　　和文開始            \n"
     "    　ラタ(・・・－・)　　　　和文終了            \n"
     "    　ＣＬ　　　　　　　　　　閉局                \n"
     "\n"
     "    ○キ－ボ－ドから入力するコマンド\n"
     "      [← 4 ]キ－　　 　　　　受信機のダイヤルを左に回す\n"
     "    　[6 → ]                 受信機のダイヤルを右に回す\n"
     "    　[0]キ－(テンキーのゼロ) 縦振り電鍵のかわり\n"
     "    　[↑]キ－                 送信の分析と、最後の交信の内容\n"
     ""},
    {Text::helpHowToPlay,
     "\n"
     "  ******************* このゲームの遊び方　**********************　      2/3 \n"
     "\n"
     "  これはコンピューター相手に電信でＱＳＯをするシミュレーションゲームです。\n"
     "  [<-4][6->] キ－でバンド内をスイ－プして、誰かのＣＱを探してください。     \n"
     "  相手のＣＱが終わったら電鍵（あるいはキ－ボ－ドの↓キ－）を操作して      \n"
     "  呼んでみてください。自動的に送信モ－ドになります。                      \n"
     "  あなたの送信した内容はコンピュ－タが判断して画面上に表示されます。\n"
     "  呼んできた相手のコ－ルサインを登録したあなたのコ－ルサインで呼べば      \n"
     "  あなたを呼び返してきます。どちらかが間違っているとＱＲＺが返ってきます。\n"
     "  ＣＱには応答せずに [<-4][6->] キ－でＱＳＹして別のＣＱを探す事もできます。\n"
     "  送信文の訂正はＨＨ（８単点）です、最後の単語が削除されます。\n"
     "  ＡＲ(・－・－・)、ＫＮ(－・－－・)、Ｋ（－・－）を送ると、自動的に受信\n"
     "　に移ります。ＱＳＯの最後ではＥ　Ｅ（・　・　）でも終わります。        \n"
     "  相手の送信速度は[f.1]と[f.2]キ－で変更できます。あるいは交信中にＰＳＥ\n"
     "　ＱＲＳと打っても次回の送信から遅くしてくれます。  \n"
     "  あなたの送信速度は自由に変えてください。コンピュ－タが自動追従します。\n"
     "  コンピューターが変わって初めて送信する時は、うまく解読しない事があります。\n"
     "  初めゆっくりと送信して、徐々に速度を上げて行ってください。\n"
     "  現在の送受信の速度のデ－タは次回以降自動的に前回の値にセットされます。\n"
     ""},
    {Text::helpMoreToPlay,
     "\n"
     "  ******************* このゲームの遊び方　**********************　      3/3\n"
     "\n"
     "  こちらから７３（８８）を送ると、相手からも７３が送られて交信が終了し、\n"
     "　スピ－カ－からノイズが聞こえてきます。\n"
     "  交信が終わったら [<-4][6->] キーでスイープして別のＣＱを捜してください\n"
     "  国内用のコンデックスデ－タを入れてありませんので、日中の３．５ＭＨｚ\n"
     "　などいくらダイヤルを回してもノイズしか聞こえないこともあります\n"
     "  誰も出ていない周波数でこちらからＣＱを出すこともできます。\n"
     "  こちらからＣＱを出したときは、交信はレ－ポ－ト交換だけで終了します。\n"
     "　１つのＱＳＯが終わると次々とショ－トコ－ルで呼んで来ますので、どれだけ\n"
     "　さばけるか試してみてください。    \n"
     "  もう呼んで欲しくないときはＣＬを打つと呼んで来なくなります。 \n"
     "  和文の交信ではホレ（－・・－－－）とラタ（・・・－・）で囲まれた間を和文\n"
     "  と認識して、画面上に表示します。和文の訂正もＨＨ（８単点）です。     \n"
     "  ＣＱに応答しないでいると別の局が呼んで来て２局間でＱＳＯを始めますので\n"
     "　受信練習にどうぞ。 \n"
     "  バンドコンディションのときは [W] キーで受信フィルタの幅 (500/250/2400Hz)\n"
     "  を、[,] [.] キーでＲＩＴを10Hzずつ変えます（[/] キーでゼロ）。\n"
     "\n"
     "  それでは、よいＤＸを！ たくさんの国と交信してください。\tVELK developers\n"
     "\n"
     "\t2026年12月\n"
     ""},
    {Text::helpKeyPrompt, "  何かキーを押してください "},
    {Text::helpReadOutKeys, "      読み上げ: Home もう一度  End 状態  Delete 最後のオーバー"},
}};
// Runs at compile time, which works because the table is constexpr: a forgotten or misplaced row
// stops the build instead of showing a wrong text. It looks at the table's order and completeness,
// so wording stays a matter of care. For example, charGapHead spells out its default of 2, which
// has to follow charGapFactor in core_state.h by hand, while wordGapHead takes its default through
// {}. The help pages are adjacent literals joined into one string, so a line without its own \n
// runs into the next.
static_assert(completeInOrder(japaneseTexts), "a Japanese text is missing or out of order");
