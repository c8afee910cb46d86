--| The instance's workload over the interval as rates per second and per transaction (user commits
--| plus rollbacks). Compare it with a period of normal running: a jump in hard parses, physical
--| reads or redo per transaction shows what changed in the work the instance is asked to do.
select 'Redo size (bytes)' StatName, {pkg}.getRedoSizePerSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getRedoSizePerTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Logical reads' StatName, {pkg}.getLogReadSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getLogReadTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Block changes' StatName, {pkg}.getBlockChangesSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getBlockChangesTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Physical reads' StatName, {pkg}.getPhReadSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getPhReadTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Physical writes' StatName, {pkg}.getPhWriteSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getPhWriteTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'User calls' StatName, {pkg}.getUserCallSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getUserCallTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Parses' StatName, {pkg}.getParseSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getParseTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Hard parses' StatName, {pkg}.getHardParseSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getHardParseTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Sorts' StatName, {pkg}.getSortSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getSortTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Logons' StatName, {pkg}.getLogonSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getLogonTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Executes' StatName, {pkg}.getExecSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", {pkg}.getExecTr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Transaction" from dual
union all
select 'Transactions' StatName, {pkg}.getTranSec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) "Per Second", null "Per Transaction" from dual
