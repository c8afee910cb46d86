--| The resize operations of the memory components that completed in the interval, by component:
--| the smallest, largest and average size (MB) they left it at, and how many grew or shrank it.
--| Many operations in one interval show memory moving back and forth between pools.
select o.component,
       round(min(o.final_size) / 1048576) "Min Size (MB)",
       round(max(o.final_size) / 1048576) "Max Size (MB)",
       round(avg(o.final_size) / 1048576) "Avg Size (MB)",
       count(*) "Operations",
       sum(decode(o.oper_type, 'GROW', 1, 0)) "Grows",
       sum(decode(o.oper_type, 'SHRINK', 1, 0)) "Shrinks"
  from dba_hist_memory_resize_ops o
 where o.dbid = :pDbId
   and o.instance_number = :pInstNum
   and o.snap_id > :pBgnSnap
   and o.snap_id <= :pEndSnap
 group by o.component
 order by count(*) desc, o.component
