<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FileError</name>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>При обращении к %1 произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 не найден.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 содержит недопустимый путь.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>Не удалось открыть %1: открыто слишком много файлов.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Доступ к %1 запрещён.</translation>
    </message>
    <message>
        <source>An invalid file handle was associated with %1.</source>
        <translation>С %1 связан недопустимый дескриптор файла.</translation>
    </message>
    <message>
        <source>%1 could not be removed because it is the current directory.</source>
        <translation>Не удалось удалить %1: это текущая папка.</translation>
    </message>
    <message>
        <source>%1 could not be created because the directory is full.</source>
        <translation>Не удалось создать %1: папка переполнена.</translation>
    </message>
    <message>
        <source>Seek failed on %1</source>
        <translation>Ошибка позиционирования в %1</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>При обращении к %1 произошла аппаратная ошибка ввода-вывода.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>При обращении к %1 произошло нарушение совместного доступа.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>При обращении к %1 произошло нарушение блокировки.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Диск переполнен при обращении к %1.</translation>
    </message>
    <message>
        <source>An attempt was made to access %1 past its end.</source>
        <translation>Попытка обращения к %1 за его концом.</translation>
    </message>
    <message>
        <source>%1 is not a regular file of the user&apos;s of a fitting size; it is skipped.</source>
        <translation>%1 — не обычный файл этого пользователя подходящего размера; он пропущен.</translation>
    </message>
    <message>
        <source>%1 is damaged or has no record of the file it came from; it is left as it is.</source>
        <translation>%1 повреждён или не имеет записи о файле, из которого взят; он оставлен как есть.</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder. It is not used.</source>
        <translation>%1 — файл, а не папка. Он не используется.</translation>
    </message>
    <message>
        <source>%1 is a link, not a folder of the user&apos;s own. It is not used.</source>
        <translation>%1 — ссылка, а не собственная папка пользователя. Она не используется.</translation>
    </message>
    <message>
        <source>%1 belongs to another user. It is not used.</source>
        <translation>%1 принадлежит другому пользователю. Эта папка не используется.</translation>
    </message>
    <message>
        <source>%1 may be written by other users. It is not used.</source>
        <translation>В %1 могут писать другие пользователи. Эта папка не используется.</translation>
    </message>
</context>
<context>
    <name>FrameworkText</name>
    <message>
        <source>The file is too large to open.</source>
        <translation>Файл слишком велик, чтобы его открыть.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Не удалось открыть документ.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Не удалось сохранить документ.</translation>
    </message>
    <message>
        <source>Could not start print job.</source>
        <translation>Не удалось начать печать.</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Не удалось создать пустой документ.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Printing
%1
on the
%2
Page %3</source>
        <translation>Печать
%1
на
%2
Страница %3</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>A save that wrote over %1 was interrupted. Its old content is kept in %2.</source>
        <translation>Сохранение поверх %1 было прервано. Прежнее содержимое файла сохранено в %2.</translation>
    </message>
</context>
<context>
    <name>ListTool</name>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>%1: %2 byte was not UTF-8, read as a separator</source>
        <translation>%1: байтов не в UTF-8, прочитанных как разделители: %2</translation>
    </message>
    <message>
        <source>%1: %2 bytes were not UTF-8, read as separators</source>
        <translation>%1: байтов не в UTF-8, прочитанных как разделители: %2</translation>
    </message>
    <message>
        <source>%1 looks like UTF-8; give -e utf-8 to read it as such</source>
        <translation>%1 похож на UTF-8; чтобы читать его так, укажите -e utf-8</translation>
    </message>
    <message>
        <source>a save that wrote over %1 was interrupted; its old content is kept in %2</source>
        <translation>сохранение поверх %1 было прервано; прежнее содержимое сохранено в %2</translation>
    </message>
    <message>
        <source>invalid number of jobs %1 (1 to %2)</source>
        <translation>недопустимое число потоков %1 (от 1 до %2)</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>параметр %1 не принимает значения</translation>
    </message>
    <message>
        <source>option %1 requires a value</source>
        <translation>параметру %1 нужно значение</translation>
    </message>
    <message>
        <source>option %1 requires a value that is not empty</source>
        <translation>параметру %1 нужно непустое значение</translation>
    </message>
    <message>
        <source>option %1 requires a file, not standard input or output</source>
        <translation>параметру %1 нужен файл, а не стандартный ввод или вывод</translation>
    </message>
    <message>
        <source>option %1 may be given only once</source>
        <translation>параметр %1 можно указать только один раз</translation>
    </message>
    <message>
        <source>unknown encoding %1</source>
        <translation>неизвестная кодировка %1</translation>
    </message>
    <message>
        <source>%1 is not a single-byte encoding</source>
        <translation>%1 — не однобайтовая кодировка</translation>
    </message>
    <message>
        <source>%1: the count of %2 would pass %3</source>
        <translation>%1: число для %2 превысило бы %3</translation>
    </message>
    <message>
        <source>%1:%2: the count passes %3</source>
        <translation>%1:%2: число больше %3</translation>
    </message>
    <message>
        <source>%1:%2: the count is not a number</source>
        <translation>%1:%2: число записано не цифрами</translation>
    </message>
    <message>
        <source>%1:%2: a count without an entry</source>
        <translation>%1:%2: число без слова</translation>
    </message>
    <message>
        <source>%1:%2: a zero byte, which no entry holds</source>
        <translation>%1:%2: нулевой байт, которого не бывает в записи</translation>
    </message>
    <message>
        <source>%1:%2: a character that Windows-1251 lacks</source>
        <translation>%1:%2: символ, которого нет в Windows-1251</translation>
    </message>
    <message>
        <source>%1:%2: bytes that are not UTF-8</source>
        <translation>%1:%2: байты, которые не являются UTF-8</translation>
    </message>
    <message>
        <source>usage: vorbalin-list [-c] [--by-count] [-e ENCODING] [-j N] [--lf]
                     [-l LISTFILE]... [-x LISTFILE]... [-o LISTFILE] [FILE...]
       vorbalin-list --merge [-e ENCODING] [--lf] [-o LISTFILE] LISTFILE...
</source>
        <translation>использование: vorbalin-list [-c] [--by-count] [-e КОДИРОВКА] [-j N] [--lf]
                              [-l СПИСОК]... [-x СПИСОК]... [-o СПИСОК] [ФАЙЛ...]
               vorbalin-list --merge [-e КОДИРОВКА] [--lf] [-o СПИСОК] СПИСОК...
</translation>
    </message>
    <message>
        <source>Builds one word list from the FILEs in order, as &quot;Build List&quot; once for each file
would, and writes it as a list file: each entry followed by CR LF. A FILE of &quot;-&quot;,
or no FILE at all, reads standard input. A word is a run of the Latin and Russian
letters, lowercased; every other character separates words. The list&apos;s order puts
ё after е and is not the C library&apos;s byte order: sort it with
LC_ALL=C sort before join or comm.

  -c, --counts a frequency list: every distinct word once, a tab, and how often it
               occurs in the FILEs, added to its count in the -l LISTFILEs; no
               word is refused for another, so lists of parts add up in any order
  --by-count   the same lines by descending count, those of one count in list
               order: a report, not a list to read back with -l
  -e, --encoding=ENCODING
               cp1251 (the default), utf-8 or any single-byte encoding that
               iconv knows (koi8-r, koi8-u, cp866, iso-8859-5, maccyrillic...):
               how the FILEs, the LISTFILEs and the list written are encoded; a
               character that Windows-1251 lacks, and a byte that is not UTF-8,
               separates words
  -j, --jobs=N build on N threads, by default as many as the processors it may
               use; the list is the same for every N
  --lf         end each entry with LF alone, for grep, comm, join and pipelines
  -l LISTFILE  start from the entries of list files, in the order given; with
               counts, each line is the entry, a tab and its count, as -c writes it
  -x, --exclude=LISTFILE
               stop words: words equal to an entry of these list files are
               neither listed nor counted, and refuse no other word
  -o LISTFILE  write the list there, whole or not at all, not to standard output
  --merge      the FILEs are counted lists in the list&apos;s order, as -c writes them:
               merged as they are read, in memory that does not grow with them
  -h, --help   show this help and exit
  --version    show the version and exit

A value follows its option as the next argument or joined to it: -j 4, -j4,
--jobs 4, --jobs=4. A long option may be shortened while no other begins the same
(--enc), and short options may be written together, one that takes a value last.
</source>
        <translation>Строит один список слов по ФАЙЛам по порядку, как «Построить список» по разу для
каждого файла, и записывает его файлом списка: каждое слово и после него CR LF.
ФАЙЛ «-», как и отсутствие ФАЙЛов, читает стандартный ввод. Слово — это ряд
латинских и русских букв в нижнем регистре; любой другой символ разделяет слова.
В порядке списка ё идёт после е, и это не байтовый порядок библиотеки C:
перед join или comm отсортируйте список через LC_ALL=C sort.

  -c, --counts частотный список: каждое различное слово один раз, табуляция и
               сколько раз оно встречается в ФАЙЛах, плюс его число в СПИСКАХ
               из -l; ни одно слово не отвергается ради другого, так что списки
               частей складываются в любом порядке
  --by-count   те же строки по убыванию числа, с равным числом — в порядке
               списка: это отчёт, а не список, который читают обратно через -l
  -e, --encoding=КОДИРОВКА
               cp1251 (по умолчанию), utf-8 или любая однобайтовая кодировка,
               известная iconv (koi8-r, koi8-u, cp866, iso-8859-5, maccyrillic...):
               кодировка ФАЙЛов, СПИСКОВ и записываемого списка; символ,
               которого нет в Windows-1251, и байт не в UTF-8 разделяют слова
  -j, --jobs=N строить в N потоков, по умолчанию в стольких, сколько процессоров
               ему доступно; список при любом N один и тот же
  --lf         завершать каждое слово одним LF, для grep, comm, join и конвейеров
  -l СПИСОК    начать со слов файлов списков, в данном порядке; с числами каждая
               строка — слово, табуляция и его число, как их пишет -c
  -x, --exclude=СПИСОК
               стоп-слова: слова, равные записи этих файлов списков, не входят
               в список, не считаются и не отвергают других слов
  -o СПИСОК    записать список туда, целиком или никак, а не на стандартный вывод
  --merge      ФАЙЛы — частотные списки в порядке списка, как их пишет -c:
               слить их по мере чтения, в памяти, которая не растёт с ними
  -h, --help   показать эту справку и выйти
  --version    показать версию и выйти

Значение идёт за параметром отдельным аргументом или слитно с ним: -j 4, -j4,
--jobs 4, --jobs=4. Длинный параметр можно сократить, пока с того же
не начинается другой (--enc); короткие можно писать вместе, но тот,
что со значением, — последним.
</translation>
    </message>
    <message>
        <source>%1:%2: not after the line before in the list&apos;s order</source>
        <translation>%1:%2: не после предыдущей строки в порядке списка</translation>
    </message>
    <message>
        <source>--merge goes with none of -l, -x and --by-count</source>
        <translation>--merge не сочетается ни с -l, ни с -x, ни с --by-count</translation>
    </message>
    <message>
        <source>%1:%2: a line longer than any entry, %4 bytes</source>
        <translation>%1:%2: строка длиннее любой записи, %4 байт</translation>
    </message>
    <message>
        <source>%1: not written</source>
        <translation>%1: не записан</translation>
    </message>
</context>
<context>
    <name>MenuTable</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save List</source>
        <translation>Со&amp;хранить список</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Последний файл</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About Vorbalin...</source>
        <translation>&amp;О программе Vorbalin...</translation>
    </message>
</context>
<context>
    <name>StandardOutput</name>
    <message>
        <source>standard output</source>
        <translation>стандартный вывод</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Tallowmark

Vorbal
Text Files (*.txt)
.txt
Vorbal.Document
Vorbal Document</source>
        <translation>Tallowmark

Vorbal
Текстовые файлы (*.txt)
.txt
Vorbal.Document
Vorbal Document</translation>
    </message>
    <message>
        <source>Vorbalin</source>
        <translation>Vorbalin</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Безымянный</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Создать новый документ
Создать</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Открыть существующий документ
Открыть</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Сохранить активный документ
Сохранить</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Открыть этот документ</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Скопировать выделенное в буфер обмена
Копировать</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Вырезать выделенное в буфер обмена
Вырезать</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Вставить содержимое буфера обмена
Вставить</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Отменить последнее действие
Отменить</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Показать сведения о программе, её версию и авторские права
О программе</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Завершить работу программы с запросом о сохранении документов
Выход</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Показать или скрыть панель инструментов
Панель инструментов</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Показать или скрыть строку состояния
Строка состояния</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Изменить размер окна</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Изменить положение окна</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Свернуть окно в значок</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Развернуть окно во весь экран</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Закрыть активное окно с запросом о сохранении документов</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Восстановить обычный размер окна</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Build List</source>
        <translation>Построить список</translation>
    </message>
    <message>
        <source>Merge List...</source>
        <translation>Объединить со списком...</translation>
    </message>
    <message>
        <source>Save changes to the word list?</source>
        <translation>Сохранить изменения в списке слов?</translation>
    </message>
    <message>
        <source>Error writing list file!!!</source>
        <translation>Ошибка записи файла списка!!!</translation>
    </message>
    <message>
        <source>Text List File (*.TXT)</source>
        <translation>Текстовый файл списка (*.TXT)</translation>
    </message>
    <message>
        <source>*.TXT</source>
        <translation>*.TXT</translation>
    </message>
    <message>
        <source>TXT</source>
        <translation>TXT</translation>
    </message>
    <message>
        <source>Add the entries of a saved list file to the list</source>
        <translation>Добавить в список слова из сохранённого файла списка</translation>
    </message>
    <message>
        <source>Remove the selected entry from the list</source>
        <translation>Удалить выделенное слово из списка</translation>
    </message>
    <message>
        <source>About Quillhorn</source>
        <translation>О программе Quillhorn</translation>
    </message>
    <message>
        <source>Quillhorn Version 1.0</source>
        <translation>Quillhorn, версия 1.0</translation>
    </message>
    <message>
        <source>Word lists from plain text</source>
        <translation>Списки слов из простого текста</translation>
    </message>
    <message>
        <source>(C) 2026</source>
        <translation>(C) 2026</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>the word list</source>
        <translation>списке слов</translation>
    </message>
    <message>
        <source>%1 and the word list</source>
        <translation>%1 и в списке слов</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Список слов</translation>
    </message>
    <message>
        <source>%1 is UTF-8 text with characters that Windows-1251 cannot hold, so it is shown as its bytes.</source>
        <translation>%1 — текст в UTF-8 с символами, которых нет в Windows-1251, поэтому он показан как есть, байт за байтом.</translation>
    </message>
    <message>
        <source>Vorbalin ended before the changes to %1 were saved. Recover them?

No discards them; Cancel keeps them for the next start.</source>
        <translation>Работа Vorbalin прервалась до того, как были сохранены изменения в %1. Восстановить их?

«Нет» отбрасывает их; «Отмена» сохраняет их до следующего запуска.</translation>
    </message>
    <message>
        <source>Unsaved changes are not kept for recovery: %1</source>
        <translation>Несохранённые изменения не сохраняются для восстановления: %1</translation>
    </message>
    <message>
        <source>%1 begins with the mark of UTF-8 but is not valid UTF-8, so it is shown as its bytes.</source>
        <translation>%1 начинается с метки UTF-8, но не является правильным текстом в UTF-8, поэтому он показан как есть, байт за байтом.</translation>
    </message>
    <message>
        <source>List pane</source>
        <translation>Панель списка</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Строка меню</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Merge List</source>
        <translation>Объединение списков</translation>
    </message>
    <message>
        <source>%1 was not merged: line %2 holds a zero byte, which no entry of the list can hold.</source>
        <translation>Список %1 не добавлен: в строке %2 есть нулевой байт, которого не может быть ни в одной записи списка.</translation>
    </message>
    <message>
        <source>%1 was not merged: line %2 holds a character that Windows-1251 cannot hold.</source>
        <translation>Список %1 не добавлен: в строке %2 есть символ, которого нет в Windows-1251.</translation>
    </message>
    <message>
        <source>Another program that ended also left unsaved changes. They are offered at the next start.</source>
        <translation>Ещё одна завершившаяся программа оставила несохранённые изменения. Они будут предложены при следующем запуске.</translation>
    </message>
    <message>
        <source>%1 was not opened: the recovered changes took its place. Open it from the File menu once they are saved.</source>
        <translation>Файл %1 не открыт: его место заняли восстановленные изменения. Откройте его из меню «Файл», когда сохраните их.</translation>
    </message>
    <message>
        <source>%1 was opened as its bytes. What was typed into it beyond ASCII is written as Windows-1251 bytes, so the file will hold UTF-8 and Windows-1251 mixed, and programs that read it as UTF-8 will show those characters wrongly.

Write the file so? No leaves it as it is.</source>
        <translation>Файл %1 открыт как набор байтов. Всё, что введено в него сверх ASCII, записывается байтами Windows-1251, поэтому в файле смешаются UTF-8 и Windows-1251, и программы, читающие его как UTF-8, покажут эти символы неверно.

Записать файл так? «Нет» оставит его без изменений.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) was not typed: Windows-1251 has no such character.</source>
        <translation>«%1» (%2) не введён: в Windows-1251 нет такого символа.</translation>
    </message>
    <message>
        <source>Not inserted: &quot;%2&quot; (%3) is not in Windows-1251 (characters the text holds that it lacks: %1).</source>
        <translation>Не вставлено: «%2» (%3) нет в Windows-1251 (всего в тексте таких символов: %1).</translation>
    </message>
    <message>
        <source>%1 is no longer in %2. The recovered text keeps its name, and Save offers to write the file there again.</source>
        <translation>Файла %1 больше нет в %2. Восстановленный текст сохраняет его имя, и команда «Сохранить» предложит снова записать файл туда.</translation>
    </message>
    <message>
        <source>No file was named to print.</source>
        <translation>Не указан файл для печати.</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>usage: vorbalin [FILE]
       vorbalin /p FILE
       vorbalin /pt FILE PRINTER
       vorbalin --help | --version

Opens FILE, or a new document, to edit and to build a word list from.
/p prints FILE on the default printer and ends, /pt on the printer
named; both work without a display. -p and -pt do the same.
</source>
        <translation>использование: vorbalin [ФАЙЛ]
               vorbalin /p ФАЙЛ
               vorbalin /pt ФАЙЛ ПРИНТЕР
               vorbalin --help | --version

Открывает ФАЙЛ или новый документ для правки и построения списка слов.
/p печатает ФАЙЛ на принтере по умолчанию и завершает работу, /pt —
на названном принтере; оба работают и без дисплея. -p и -pt — то же самое.
</translation>
    </message>
    <message>
        <source>cannot open the display</source>
        <translation>не удаётся открыть дисплей</translation>
    </message>
</context>
</TS>
