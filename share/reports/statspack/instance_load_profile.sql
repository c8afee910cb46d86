--| The load the instance carried over the interval, per second of elapsed time and per transaction (user
--| commits plus rollbacks): redo generated, logical and physical block reads, block changes, physical writes,
--| user calls, parses, hard parses, sorts, logons, executes and transactions. Compare it with a normal interval
--| to see what kind of work grew; many hard parses per second usually mean statements without bind variables.
SELECT 'Redo Size (bytes)' StatName, round({pkg}.getRedoSizePerSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getRedoSizePerTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Logical Reads (blocks)' StatName, round({pkg}.getLogReadSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getLogReadTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Block Changes' StatName, round({pkg}.getBlockChangesSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getBlockChangesTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Physical Reads (blocks)' StatName, round({pkg}.getPhReadSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getPhReadTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Physical Writes (blocks)' StatName, round({pkg}.getPhWriteSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getPhWriteTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'User Calls' StatName, round({pkg}.getUserCallSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getUserCallTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Parses' StatName, round({pkg}.getParseSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getParseTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Hard Parses' StatName, round({pkg}.getHardParseSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getHardParseTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Sorts' StatName, round({pkg}.getSortSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getSortTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Logons' StatName, round({pkg}.getLogonSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getLogonTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Executes' StatName, round({pkg}.getExecSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getExecTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Transactions' StatName, round({pkg}.getTranSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round(to_number(null), 2) "Per Transaction" FROM Dual
