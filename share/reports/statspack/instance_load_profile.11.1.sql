--| The load the instance carried over the interval, per second of elapsed time and per transaction (user
--| commits plus rollbacks): database time and CPU, redo generated, logical and physical block reads, block
--| changes, physical writes, user calls, parses, hard parses, work area executions, logons, executes and
--| transactions. DB Time per second above the CPU count means sessions spent time waiting.
SELECT 'DB Time (s)' StatName, round({pkg}.getDBTimePerSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')/1000000, 4) "Per Second", round({pkg}.getDBTimePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')/1000000, 4) "Per Transaction" FROM Dual
UNION ALL
SELECT 'DB CPU (s)' StatName, round({pkg}.getDBCPUPerSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')/1000000, 4) "Per Second", round({pkg}.getDBCPUPerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')/1000000, 4) "Per Transaction" FROM Dual
UNION ALL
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
SELECT 'Work Area Executions' StatName, round({pkg}.getWASec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getWATr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Logons' StatName, round({pkg}.getLogonSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getLogonTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Executes' StatName, round({pkg}.getExecSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round({pkg}.getExecTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Transaction" FROM Dual
UNION ALL
SELECT 'Transactions' StatName, round({pkg}.getTranSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO'), 2) "Per Second", round(to_number(null), 2) "Per Transaction" FROM Dual
