// The page's side of the game, run before the program: its options from the page's address,
// the save folder from the browser's storage, the script to replay, and the page's services
// the program calls (dialogs, the leaderboard, writing the save folder back, the end).
(function () {
  const params = new URLSearchParams(location.search);
  const saveFolder = '/lumivane';
  const args = ['--resources', '/Resources', '--writable', saveFolder + '/',
                '--window', Math.max(100, innerWidth) + 'x' + Math.max(100, innerHeight)];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('frames')) args.push('--frame-times', '/frame-times.txt');
  if (params.has('script')) args.push('--script', '/script.txt');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  function status(text) {
    const line = document.getElementById('status');
    line.textContent = text;
    line.hidden = !text;
  }
  Module.setStatus = function (text) {
    if (!text) status('');
    else if (Module.exitStatus === undefined) status(text);
  };

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency('save folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('the save could not be read from the browser storage: ' + error);
      removeRunDependency('save folder');
    });
    if (params.has('script')) {
      addRunDependency('script');
      fetch(params.get('script'))
        .then(function (answer) {
          if (!answer.ok) throw new Error('HTTP status ' + answer.status);
          return answer.text();
        })
        .then(function (text) {
          FS.writeFile('/script.txt', text);
          removeRunDependency('script');
        })
        .catch(function (error) {
          console.error('the script ' + params.get('script') + ' could not be read: ' + error);
          Module.gameEnded(1);
        });
    }
  });

  // One write-back at a time; a save made meanwhile is written by one more.
  let writing = false;
  let writeAgain = false;
  Module.persistStorage = function () {
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('the save could not be written to the browser storage: ' + error);
      if (writeAgain) {
        writeAgain = false;
        Module.persistStorage();
      }
    });
  };
  Module.storageBusy = function () { return writing || writeAgain; };
  addEventListener('pagehide', function () { Module.persistStorage(); });

  Module.askPlayer = function (title, message) {
    return confirm(title + '\n\n' + message);
  };
  Module.tellPlayer = function (title, message) {
    alert(title ? title + '\n\n' + message : message);
  };
  Module.showLeaderboard = function (entries, rank) {
    const board = document.getElementById('leaderboard');
    const list = board.querySelector('ol');
    list.replaceChildren();
    entries.forEach(function (entry, index) {
      const item = document.createElement('li');
      item.textContent = entry.score + '  ' + entry.date;
      if (index + 1 === rank) item.className = 'new';
      list.appendChild(item);
    });
    board.querySelector('.rank').textContent = rank > 0 ? '第 ' + rank + ' 名' : '未进入前十名';
    board.hidden = false;
  };

  Module.gameEnded = function (code) {
    if (Module.exitStatus !== undefined) return;
    Module.exitStatus = code;
    status(code === 0 ? '游戏已结束。重新载入页面可以再玩。'
                      : '游戏没能正常运行（状态 ' + code + '），详情见浏览器控制台。');
    dispatchEvent(new CustomEvent('lumivane-ended', {detail: code}));
  };

  // The browser's back is the game's back key: the page keeps one entry of its own in the
  // history to take it, so the player stays on the page and the game asks before leaving.
  history.pushState({lumivane: true}, '');
  addEventListener('popstate', function () {
    if (Module.exitStatus !== undefined) return;
    history.pushState({lumivane: true}, '');
    if (Module._lumivane_back) Module._lumivane_back();
  });
})();
