--| The buffer cache advisory at the end snapshot: for each cache size (MB) the instance simulated,
--| the physical reads its workload since startup would have needed, relative to the current size
--| (read factor 1). Where a larger size barely lowers the reads more memory will not help; where a
--| smaller size barely raises them, memory can go to other pools.
select a.size_for_estimate,
       a.name "Pool",
       a.block_size "Block Size",
       round(a.size_factor, 2) "Size Factor",
       a.buffers_for_estimate "Buffers for Estimate",
       round(decode(a.base_physical_reads, 0, 0, a.physical_reads / a.base_physical_reads), 4) "Estd Phys Read Factor",
       round(decode(a.base_physical_reads, 0, 0, a.physical_reads * a.actual_physical_reads / a.base_physical_reads)) "Estd Physical Reads"
  from dba_hist_db_cache_advice a
 where a.dbid = :pDbId
   and a.instance_number = :pInstNum
   and a.snap_id = :pEndSnap
   and a.advice_status = 'ON'
 order by a.name, a.block_size, a.size_for_estimate
